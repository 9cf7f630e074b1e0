/*
 * Owns the AngelScript engine and the object that receives its messages, and lends both to the
 * scripts it creates. Native functions and variables are registered on that one engine, so its
 * scripts share them. Objects should come from Create, which turns a failed engine start into
 * null, because the registering methods use the engine unchecked.
 */
#include "impl/LowLevelSystemSDL.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptstdstring.h>

#include "impl/SqScript.h"

using namespace AngelScript;

namespace vyr
{
    const char* GetBuildID_VYR2_0()
    {
        return "20100828133220";
    }

    cLowLevelSystemSDL* cLowLevelSystemSDL::Create()
    {
        return Create(ANGELSCRIPT_VERSION);
    }

    cLowLevelSystemSDL* cLowLevelSystemSDL::Create(unsigned int alScriptLibVersion)
    {
        cLowLevelSystemSDL* pSystem = new cLowLevelSystemSDL(alScriptLibVersion);
        // The constructor cannot return a failure, so it is read from the null engine; AngelScript
        // refuses to start when the version passed does not match the library's.
        if (pSystem->mpScriptEngine == nullptr)
        {
            delete pSystem;
            return nullptr;
        }
        return pSystem;
    }

    cLowLevelSystemSDL::cLowLevelSystemSDL(unsigned int alScriptLibVersion)
        : mpScriptEngine(nullptr), mpScriptOutput(nullptr), mlHandleCount(0)
    {
        mpScriptEngine = asCreateScriptEngine(alScriptLibVersion);
        if (mpScriptEngine == nullptr)
            Error("Failed to start angel script!\n");

        mpScriptOutput = new cScriptOutput();
        if (mpScriptEngine)
        {
            mpScriptEngine->SetMessageCallback(asMETHOD(cScriptOutput, AddMessage), mpScriptOutput,
                                               asCALL_THISCALL);
            // This order only: the string utilities need the array type registered first.
            RegisterStdString(mpScriptEngine);
            RegisterScriptArray(mpScriptEngine, true);
            RegisterStdStringUtils(mpScriptEngine);
        }

        Log("-------- THE VYR ENGINE LOG ------------\n");
        Log("Engine build ID %s\n\n", GetBuildID_VYR2_0());
    }

    cLowLevelSystemSDL::~cLowLevelSystemSDL()
    {
        // The engine goes first: it holds mpScriptOutput as its message callback and may still
        // report through it while shutting down.
        if (mpScriptEngine)
            mpScriptEngine->ShutDownAndRelease();
        delete mpScriptOutput;
    }

    iScript* cLowLevelSystemSDL::CreateScript(const tString& asName)
    {
        // Handles count 0, 1, 2 and so on, and one is not reused when its script is deleted.
        iScript* pScript = new cSqScript(asName, mpScriptEngine, mpScriptOutput, mlHandleCount);
        ++mlHandleCount;
        return pScript;
    }

    // Functions are called with the stdcall convention, so apFunc must be declared that way; the
    // engine cannot check it.
    bool cLowLevelSystemSDL::AddScriptFunc(const tString& asFuncDecl, void* apFunc)
    {
        // The engine would take a null function and let scripts call through it.
        if (apFunc == nullptr || mpScriptEngine->RegisterGlobalFunction(
                                     asFuncDecl.c_str(), asFUNCTION(apFunc), asCALL_STDCALL) < 0)
        {
            Error("Couldn't add func '%s'\n", asFuncDecl.c_str());
            return false;
        }
        return true;
    }

    // The engine keeps the address, not the value, so the variable must outlive the engine.
    bool cLowLevelSystemSDL::AddScriptVar(const tString& asVarDecl, void* apVar)
    {
        // Refused before the engine sees it: each rejection there spoils every later build.
        if (apVar == nullptr ||
            mpScriptEngine->RegisterGlobalProperty(asVarDecl.c_str(), apVar) < 0)
        {
            Error("Couldn't add var '%s'\n", asVarDecl.c_str());
            return false;
        }
        return true;
    }
} // namespace vyr
