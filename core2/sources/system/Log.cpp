#include "system/LowLevelSystem.h"
#include "system/FatalErrorHook.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "system/LogWriter.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        bool gbUpdateLogIsActive = false;
        std::atomic<unsigned long> glErrorCount{0};

        // Room for one formatted message; longer messages are cut to fit.
        const size_t kLogBufferSize = 4096;

        // apPrefix followed by the formatted text, the text cut to the buffer.
        tString FormatMessage(const char* apPrefix, const char* fmt, va_list ap)
        {
            char sBuffer[kLogBufferSize];
            int lRet = vsnprintf(sBuffer, sizeof(sBuffer), fmt, ap);
            if (lRet < 0)
                sBuffer[0] = 0;
            sBuffer[sizeof(sBuffer) - 1] = 0;
            return tString(apPrefix) + sBuffer;
        }

        // Formats and writes one line; a null format writes nothing.
        void WriteMessage(cLogWriter& aWriter, const char* apPrefix, const char* fmt, va_list ap)
        {
            if (fmt == nullptr)
                return;
            aWriter.Write(FormatMessage(apPrefix, fmt, ap));
        }
    } // namespace

    //-----------------------------------------------------------------------

    void Log(const char* fmt, ...)
    {
        va_list ap;
        va_start(ap, fmt);
        WriteMessage(gLogWriter, "", fmt, ap);
        va_end(ap);
    }

    void Warning(const char* fmt, ...)
    {
        va_list ap;
        va_start(ap, fmt);
        WriteMessage(gLogWriter, "WARNING: ", fmt, ap);
        va_end(ap);
    }

    unsigned long GetErrorCount()
    {
        return glErrorCount.load();
    }

    void Error(const char* fmt, ...)
    {
        ++glErrorCount;
        va_list ap;
        va_start(ap, fmt);
        WriteMessage(gLogWriter, "ERROR: ", fmt, ap);
        va_end(ap);
    }

    namespace
    {
        std::atomic<tFatalErrorHook> gpFatalErrorHook(nullptr);
    }

    void SetFatalErrorHook(tFatalErrorHook apHook)
    {
        gpFatalErrorHook.store(apHook);
    }

    void FatalError(const char* fmt, ...)
    {
        tString sMessage = "FATAL ERROR: ";
        if (fmt)
        {
            va_list ap;
            va_start(ap, fmt);
            sMessage = FormatMessage("FATAL ERROR: ", fmt, ap);
            va_end(ap);
        }
        // The line goes to the log before anything is shown, so it is kept even if showing fails.
        gLogWriter.Write(sMessage);
        if (tFatalErrorHook pHook = gpFatalErrorHook.load())
            pHook();

        // Give the mouse and the screen back so the message can be seen over a full screen.
        if (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_WM_GrabInput(SDL_GRAB_OFF);
        if (SDL_WasInit(SDL_INIT_EVERYTHING))
            SDL_Quit();

        cPlatform::CreateMessageBox(eMsgBoxType_Critical, L"FATAL ERROR", L"%ls",
                                    cString::To16Char(sMessage).c_str());
        exit(1);
    }

    void LogUpdate(const char* fmt, ...)
    {
        if (gbUpdateLogIsActive == false)
            return;
        va_list ap;
        va_start(ap, fmt);
        WriteMessage(gUpdateLogWriter, "", fmt, ap);
        va_end(ap);
    }

    //-----------------------------------------------------------------------

    void SetLogFile(const tWString& asFile)
    {
        gLogWriter.SetFileName(asFile);
    }

    void SetUpdateLogFile(const tWString& asFile)
    {
        gUpdateLogWriter.SetFileName(asFile);
    }

    void ClearUpdateLogFile()
    {
        if (gbUpdateLogIsActive == false)
            return;
        gUpdateLogWriter.Clear();
    }

    void SetUpdateLogActive(bool abX)
    {
        gbUpdateLogIsActive = abX;
    }

    bool GetUpdateLogActive()
    {
        return gbUpdateLogIsActive;
    }
} // namespace vyr
