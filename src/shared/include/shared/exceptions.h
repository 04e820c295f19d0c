#pragma once
// The one family every failure of the system is reported with. Handlers decide
// by the class what the user sees and whether work goes on.
#include <exception>
#include <string>

namespace vintor {

class VN_Exception : public std::exception {
public:
    std::string message;
    int line;
    int column;

    VN_Exception(const std::string& text, int line, int column);
    VN_Exception(const char* text, int line, int column);
    ~VN_Exception() override;
    const char* what() const noexcept override;
};

#define VINTOR_EXCEPTION_KIND(Name)            \
    class Name : public VN_Exception {         \
    public:                                    \
        using VN_Exception::VN_Exception;      \
        ~Name() override;                      \
    };

VINTOR_EXCEPTION_KIND(VN_Exception_Windows)
VINTOR_EXCEPTION_KIND(VN_Exception_DataBase)
VINTOR_EXCEPTION_KIND(VN_Exception_Application)
VINTOR_EXCEPTION_KIND(VN_Exception_CommandLine)
VINTOR_EXCEPTION_KIND(VN_Exception_ParserError)
VINTOR_EXCEPTION_KIND(VN_Exception_DataBaseWarning)

#undef VINTOR_EXCEPTION_KIND

} // namespace vintor
