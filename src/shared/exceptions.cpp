/*
 * Builds the base exception from a text plus a line and column, and gives it and its six kinds
 * their destructors; the kinds inherit these constructors and differ only by class.
 */
#include "shared/exceptions.h"

namespace vintor {

VN_Exception::VN_Exception(const std::string& text, int lineNumber, int columnNumber)
    : message(text), line(lineNumber), column(columnNumber) {}

VN_Exception::VN_Exception(const char* text, int lineNumber, int columnNumber)
    : message(text), line(lineNumber), column(columnNumber) {}

VN_Exception::~VN_Exception() = default;

// The pointer stays valid only while this object and its message live unchanged.
const char* VN_Exception::what() const noexcept { return message.c_str(); }

VN_Exception_Windows::~VN_Exception_Windows() = default;
VN_Exception_DataBase::~VN_Exception_DataBase() = default;
VN_Exception_Application::~VN_Exception_Application() = default;
VN_Exception_CommandLine::~VN_Exception_CommandLine() = default;
VN_Exception_ParserError::~VN_Exception_ParserError() = default;
VN_Exception_DataBaseWarning::~VN_Exception_DataBaseWarning() = default;

} // namespace vintor
