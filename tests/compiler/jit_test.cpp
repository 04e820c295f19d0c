// The internal-function table, the call emission by name, and the
// demonstration's boxes in their order.
#include "internal_functions.h"
#include "jit_demonstration.h"
#include "compiler_fixture.h"

namespace vintor::test {
namespace {

using namespace asmjit;

class JitTest : public CompilerTest {};

TEST_F(JitTest, DemonstrationShowsTheListingThenRunsBothFunctionsInOrder) {
    // Two runs, each ended by a release, show that the demonstration can run again with the same
    // three boxes and the same two map entries.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        recorder->clear();
        vintor::runJitDemonstration();
        const auto& boxes = recorder->boxes();
        // The listing comes first as an Error box, then each called function's text as an
        // Information box, in call order.
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[0].title, "Error");
        EXPECT_EQ(boxes[0].bounds, TRect(10, 4, 60, 29));
        EXPECT_NE(boxes[0].text.find("call"), std::string::npos) << boxes[0].text;
        EXPECT_EQ(boxes[1].text, "hallo duda");
        EXPECT_EQ(boxes[1].title, "Information");
        EXPECT_EQ(boxes[2].text, "tudel dei da");
        EXPECT_EQ(boxes[2].title, "Information");
        // Refilled, not accumulated.
        ASSERT_EQ(vintor::internalFunctionMap.size(), 2u);
        // Each map entry must hold the table's own function, matched by index.
        EXPECT_EQ(vintor::internalFunctionMap.at("calledFunc1").function, vintor::internalFunctions[0].function);
        EXPECT_EQ(vintor::internalFunctionMap.at("calledFunc2").function, vintor::internalFunctions[1].function);
        vintor::releaseJitDemonstration();
    }
}

TEST_F(JitTest, RegisteringKeepsPresentEntries) {
    vintor::internalFunctionMap.clear();
    // internalFunctions[2] has a null function, so a null after registering shows that the present
    // calledFunc1 entry was kept, not overwritten.
    vintor::internalFunctionMap["calledFunc1"] = vintor::internalFunctions[2];
    vintor::registerInternalFunctions();
    EXPECT_EQ(vintor::internalFunctionMap.at("calledFunc1").function, nullptr);
    EXPECT_EQ(vintor::internalFunctionMap.at("calledFunc2").function, vintor::internalFunctions[1].function);
    // The map is global; clearing it keeps later tests from seeing this entry.
    vintor::internalFunctionMap.clear();
}

// Emits one call by name into a fresh function and returns its listing.
std::string emitAndList(const std::string& name) {
    JitRuntime runtime;
    CodeHolder code;
    StringLogger logger;
    code.init(runtime.environment());
    // The logger is attached before the compiler is made, so the emitted instructions end up in
    // its listing; the tests look for a call instruction there.
    code.setLogger(&logger);
    x86::Compiler compiler(&code);
    compiler.addFunc(FuncSignatureT<void>());
    vintor::emitInternalCall(compiler, name);
    compiler.ret();
    compiler.endFunc();
    compiler.finalize();
    return logger.data();
}

TEST_F(JitTest, EmitInternalCallByName) {
    struct Case {
        const char* what;
        bool registered;
        std::string name;
        bool found;
    };
    const Case cases[] = {
        {.what = "registered name", .registered = true, .name = "calledFunc2", .found = true},
        {.what = "unknown name", .registered = true, .name = "calledFunc3", .found = false},
        {.what = "the empty record's empty name", .registered = true, .name = "", .found = false},
        {.what = "a name differing in case", .registered = true, .name = "calledfunc1", .found = false},
        {.what = "map cleared", .registered = false, .name = "calledFunc1", .found = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->clear();
        // Clearing before each case keeps an earlier case's registration from reaching the
        // map-cleared case.
        vintor::internalFunctionMap.clear();
        if (c.registered)
            vintor::registerInternalFunctions();
        std::string listing = emitAndList(c.name);
        // A name that is not found yields no call instruction and one Error box instead.
        EXPECT_EQ(listing.find("call") != std::string::npos, c.found) << listing;
        if (c.found) {
            EXPECT_TRUE(recorder->boxes().empty());
        } else {
            ASSERT_EQ(recorder->boxes().size(), 1u);
            EXPECT_EQ(recorder->boxes()[0].text, "internal function not found.");
            EXPECT_EQ(recorder->boxes()[0].title, "Error");
        }
    }
    // Left empty for the tests after this one.
    vintor::internalFunctionMap.clear();
}

} // namespace
} // namespace vintor::test
