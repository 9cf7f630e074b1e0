/*
 * Compiles AngelScript source files into modules and runs their functions or loose statements on
 * script contexts. Compiler messages gather in a cScriptOutput, which CreateFromFile copies to the
 * caller, logs when the build fails and then empties. Handles from GetFuncHandle go to Run(int),
 * while Run(const tString&) compiles its text against the same module. Both take a context from
 * RunContext and must hand it to FinishRun, which cleans up and turns the result into a bool.
 * CreateFromFile has to come first, as there is no module to run before it.
 */
#include "impl/SqScript.h"

#include <cstdio>

#include <angelscript.h>
#include <angelscript/scripthelper.h>

#include "math/Math.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

using namespace AngelScript;

namespace vyr
{
    //------------------------------------------------------------------
    // cScriptOutput

    void cScriptOutput::AddMessage(const asSMessageInfo* apMsg)
    {
        const char* sType = "ERR ";
        if (apMsg->type == asMSGTYPE_WARNING)
            sType = "WARN";
        else if (apMsg->type == asMSGTYPE_INFORMATION)
            sType = "INFO";

        const char* sSection = apMsg->section ? apMsg->section : "";
        const char* sText = apMsg->message ? apMsg->message : "";
        const char* sFormat = "%s (%d, %d) : %s : %s\n";

        char sBuffer[1024];
        int lLen = snprintf(sBuffer, sizeof(sBuffer), sFormat, sSection, apMsg->row, apMsg->col,
                            sType, sText);
        if (lLen < 0)
            return;
        // snprintf returns the length the whole text needs, without the terminator, so 1023 still
        // fits the buffer and 1024 does not. For 1500 the line below gets 1501 characters, is
        // formatted again and loses the terminator in the final resize.
        if (static_cast<size_t>(lLen) < sizeof(sBuffer))
        {
            msMessage += sBuffer;
            return;
        }

        // Messages quoting long source lines are kept whole rather than cut.
        tString sLine(static_cast<size_t>(lLen) + 1, '\0');
        snprintf(&sLine[0], sLine.size(), sFormat, sSection, apMsg->row, apMsg->col, sType, sText);
        sLine.resize(static_cast<size_t>(lLen));
        msMessage += sLine;
    }

    void cScriptOutput::Display()
    {
        // Pieces stay well below the log's line limit; compiler text may hold '%'.
        const size_t kPiece = 500;
        // With 1200 characters this logs 500 and 500, and the remaining 200 go out after the loop.
        // Logged pieces are erased, so the full text has to be fetched before this call.
        while (msMessage.size() > kPiece)
        {
            Log("%s", msMessage.substr(0, kPiece).c_str());
            msMessage.erase(0, kPiece);
        }
        Log("%s", msMessage.c_str());
    }

    //------------------------------------------------------------------
    // cSqScript

    cSqScript::cSqScript(const tString& asName, asIScriptEngine* apScriptEngine,
                         cScriptOutput* apScriptOutput, int alHandle)
        : iScript(asName), mpScriptEngine(apScriptEngine), mpScriptOutput(apScriptOutput),
          mpContext(nullptr), mpModule(nullptr), mlHandle(alHandle)
    {
        // The handle keeps names unique; the random part keeps them apart across engines.
        msModuleName = "Module_" + std::to_string(cMath::RandRectl(0, 1000000)) + "_" +
                       std::to_string(mlHandle);
        mpContext = mpScriptEngine->CreateContext();
    }

    cSqScript::~cSqScript()
    {
        // The engine owns the module, so it is discarded by name; the context is reference counted
        // and gives back the reference CreateContext returned.
        mpScriptEngine->DiscardModule(msModuleName.c_str());
        if (mpContext)
            mpContext->Release();
    }

    static bool ReadWholeFile(const tWString& asFileName, tString& asData)
    {
        FILE* pFile = cPlatform::OpenFile(asFileName, L"rb");
        if (pFile == nullptr)
            return false;

        char vChunk[4096];
        size_t lRead;
        while ((lRead = fread(vChunk, 1, sizeof(vChunk), pFile)) > 0)
            asData.append(vChunk, lRead);
        // fread returns 0 both at the end and on an error; only ferror tells them apart, and it
        // needs the file still open. An empty file counts as success.
        bool bOk = ferror(pFile) == 0;
        fclose(pFile);
        return bOk;
    }

    bool cSqScript::CreateFromFile(const tWString& asFileName, tString* apOutput)
    {
        SetFullPath(asFileName);
        const tString sPath = cString::To8Char(asFileName);

        tString sCode;
        if (!ReadWholeFile(asFileName, sCode))
        {
            Error("Couldn't load script '%s'!\n", sPath.c_str());
            return false;
        }

        // Loading again replaces the module of this name, so function handles taken before are not
        // valid for the new one.
        mpModule = mpScriptEngine->GetModule(msModuleName.c_str(), asGM_ALWAYS_CREATE);
        if (mpModule == nullptr ||
            mpModule->AddScriptSection("main", sCode.c_str(), sCode.size(), 0) < 0)
        {
            Error("Couldn't add script '%s'!\n", sPath.c_str());
            return false;
        }

        bool bBuilt = mpModule->Build() >= 0;
        // Copied on success too, since a build can pass with warnings, and before Display and
        // Clear take the text away.
        if (apOutput)
            *apOutput = mpScriptOutput->GetText();

        if (bBuilt)
        {
            mpScriptOutput->Clear();
            return true;
        }

        Error("Couldn't build script '%s'!\n", sPath.c_str());
        Log("------- SCRIPT OUTPUT BEGIN --------------------------\n");
        mpScriptOutput->Display();
        mpScriptOutput->Clear();
        Log("------- SCRIPT OUTPUT END ----------------------------\n");
        return false;
    }

    int cSqScript::GetFuncHandle(const tString& asFunc)
    {
        if (mpModule == nullptr)
            return asNO_FUNCTION;
        asIScriptFunction* pFunc = mpModule->GetFunctionByName(asFunc.c_str());
        return pFunc ? pFunc->GetId() : asNO_FUNCTION;
    }

    void cSqScript::AddArg(const tString&) {}

    bool cSqScript::Run(const tString& asScript)
    {
        if (mpModule == nullptr || mpContext == nullptr)
            return false;
        asIScriptContext* pContext = RunContext();
        if (pContext == nullptr)
            return false;
        return FinishRun(pContext,
                         ExecuteString(mpScriptEngine, asScript.c_str(), mpModule, pContext));
    }

    bool cSqScript::Run(int alHandle)
    {
        if (mpContext == nullptr)
            return false;
        // Ids are engine-wide and also name the registered C++ functions, which would be
        // called with empty arguments: only this script's own functions may run.
        asIScriptFunction* pFunc = mpScriptEngine->GetFunctionById(alHandle);
        if (pFunc == nullptr || mpModule == nullptr || pFunc->GetModule() != mpModule)
            return false;
        asIScriptContext* pContext = RunContext();
        if (pContext == nullptr)
            return false;
        // A failed Prepare still goes through FinishRun, or a context made for a nested run would
        // never be released.
        if (pContext->Prepare(pFunc) < 0)
            return FinishRun(pContext, asERROR);
        return FinishRun(pContext, pContext->Execute());
    }

    // Must be called with mpContext set. The result is either the shared context or a new one that
    // the caller owns until FinishRun.
    asIScriptContext* cSqScript::RunContext()
    {
        // Preparing the running context would throw away the call it is in the middle of.
        if (mpContext->GetState() == asEXECUTION_ACTIVE)
            return mpScriptEngine->CreateContext();
        return mpContext;
    }

    bool cSqScript::FinishRun(asIScriptContext* apContext, int alResult)
    {
        // A suspended context refuses every later Prepare; nothing ever resumes it.
        if (apContext->GetState() == asEXECUTION_SUSPENDED)
            apContext->Abort();
        if (apContext != mpContext)
            apContext->Release();
        // Exceptions, aborts, suspension and negative error codes all come back as false.
        return alResult == asEXECUTION_FINISHED;
    }
} // namespace vyr
