/*
 * Generates and runs a small function with asmjit. The name map is refilled, a compiler emits one
 * function that calls "calledFunc1" and "calledFunc2", and the logged listing is shown in a box.
 * The code is then added to the runtime and called. The objects of each run stay in lastRun until
 * the next run or releaseJitDemonstration.
 */
#include "jit_demonstration.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include <tui/tv.h>

#include "internal_functions.h"

namespace vintor {

namespace {

using namespace asmjit;

// Declared in creation order, so that they are destroyed in the reverse one.
struct JitObjects {
    JitRuntime runtime;
    CodeHolder code;
    StringLogger logger;
    std::optional<x86::Compiler> compiler;
};

// Owns the objects of the last run. The generated code lives in their runtime.
std::unique_ptr<JitObjects> lastRun;

} // namespace

void emitInternalCall(x86::Compiler& compiler, const std::string& name) {
    const InternalFunction* entry = nullptr;
    // The map is searched entry by entry. The pointer refers into the map and is valid only while
    // the map is unchanged.
    for (const auto& [key, record] : internalFunctionMap) {
        if (std::strcmp(key.c_str(), name.c_str()) == 0) {
            entry = &record;
            break;
        }
    }
    if (!entry) {
        messageBox("internal function not found.", mfError | mfOKButton);
        return;
    }
    // A register of its own for each call; nothing is ever assigned to it,
    // and the internal functions read no argument.
    x86::Gp value = compiler.newInt32("x");
    InvokeNode* call = nullptr;
    // The native function's address is emitted as an immediate call target.
    compiler.invoke(&call, imm(reinterpret_cast<std::uintptr_t>(entry->function)),
                    FuncSignatureT<void, void*>(CallConvId::kStdCall));
    if (call) {
        call->setArg(0, value);
        call->setRet(0, value);
    }
}

void runJitDemonstration() {
    internalFunctionMap.clear();
    registerInternalFunctions();

    // The previous run's objects are destroyed before new ones are made.
    lastRun.reset();
    lastRun = std::make_unique<JitObjects>();
    JitObjects& jit = *lastRun;
    // The code holder is initialised before the compiler is attached to it below.
    jit.code.init(jit.runtime.environment(), Globals::kNoBaseAddress);
    jit.code.setLogger(&jit.logger);
    jit.logger.setFlags(FormatFlags::kExplainImms | FormatFlags::kHexImms | FormatFlags::kHexOffsets);
    jit.logger.setIndentation(FormatIndentationGroup::kCode, 4);

    x86::Compiler& compiler = jit.compiler.emplace(&jit.code);
    x86::Gp x = compiler.newInt32("x");
    if (FuncNode* function = compiler.addFunc(FuncSignatureT<void, void>(CallConvId::kCDecl)))
        function->setArg(0, x);
    emitInternalCall(compiler, "calledFunc1");
    emitInternalCall(compiler, "calledFunc2");
    compiler.ret();
    compiler.endFunc();
    compiler.finalize();

    messageBoxRect(TRect(10, 4, 60, 29), jit.logger.data(), mfError | mfOKButton);

    using Generated = void (*)();
    Generated generated = nullptr;
    // On failure a box shows the error, and the function returns without calling anything.
    Error error = jit.runtime.add(&generated, &jit.code);
    if (error != kErrorOk || !generated) {
        messageBox(mfError | mfOKButton, "The generated code could not be made executable: %s",
                   DebugUtils::errorAsString(error));
        return;
    }
    generated();
}

// Frees the generated code together with the compiler, logger and code holder.
void releaseJitDemonstration() { lastRun.reset(); }

} // namespace vintor
