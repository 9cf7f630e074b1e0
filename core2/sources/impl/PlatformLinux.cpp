// Message boxes, web addresses, other programs and the clipboard on a desktop without a
// native alert: boxes go to stderr, programs start directly with posix_spawn.
#include "system/Platform.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cwchar>
#include <thread>

#include "system/String.h"

extern char** environ;

namespace vyr
{
    namespace
    {
        // A modal box would stop an unattended run (and every test) forever. One line per box:
        // the caption is left out when the text already starts with it ("FATAL ERROR: ..."),
        // and a text that ends its line gets no second line end.
        void WriteMessageBoxToStderr(eMsgBoxType, const tString& asCaption, const tString& asText)
        {
            bool bCaptionInText =
                !asCaption.empty() && asText.compare(0, asCaption.size() + 1, asCaption + ":") == 0;
            tString sLine = bCaptionInText ? asText : asCaption + ": " + asText;
            if (sLine.empty() || sLine.back() != '\n')
                sLine += '\n';
            fputs(sLine.c_str(), stderr);
            fflush(stderr);
        }

        std::atomic<tMessageBoxHandlerFunc> gpMessageBoxHandler(&WriteMessageBoxToStderr);

        // Starts the program with exactly these arguments; no shell ever sees them. The child
        // is waited for in the background so that it leaves no zombie.
        bool SpawnProgram(const tString& asProgram, const tStringVec& avArgs, bool abSearchPath)
        {
            std::vector<char*> vArgv;
            vArgv.push_back(const_cast<char*>(asProgram.c_str()));
            for (const tString& sArg : avArgs)
                vArgv.push_back(const_cast<char*>(sArg.c_str()));
            vArgv.push_back(nullptr);

            pid_t lPid = 0;
            int lResult = abSearchPath ? posix_spawnp(&lPid, asProgram.c_str(), nullptr, nullptr,
                                                      vArgv.data(), environ)
                                       : posix_spawn(&lPid, asProgram.c_str(), nullptr, nullptr,
                                                     vArgv.data(), environ);
            if (lResult != 0)
                return false;

            std::thread([lPid]() { waitpid(lPid, nullptr, 0); }).detach();
            return true;
        }
    } // namespace

    //------------------------------------------------------------------
    // Message boxes

    void cPlatform::CreateMessageBox(eMsgBoxType aType, const wchar_t* asCaption,
                                     const wchar_t* fmt, ...)
    {
        va_list ap;
        va_start(ap, fmt);
        CreateMessageBoxBase(aType, asCaption, fmt, ap);
        va_end(ap);
    }

    void cPlatform::CreateMessageBox(const wchar_t* asCaption, const wchar_t* fmt, ...)
    {
        va_list ap;
        va_start(ap, fmt);
        CreateMessageBoxBase(eMsgBoxType_Standard, asCaption, fmt, ap);
        va_end(ap);
    }

    void cPlatform::CreateMessageBox(eMsgBoxType aType, const wchar_t* asCaption,
                                     const wchar_t* fmt, va_list ap)
    {
        CreateMessageBoxBase(aType, asCaption, fmt, ap);
    }

    void cPlatform::CreateMessageBox(const wchar_t* asCaption, const wchar_t* fmt, va_list ap)
    {
        CreateMessageBoxBase(eMsgBoxType_Standard, asCaption, fmt, ap);
    }

    void cPlatform::CreateMessageBoxBase(eMsgBoxType aType, const wchar_t* asCaption,
                                         const wchar_t* fmt, va_list ap)
    {
        if (fmt == nullptr)
            return;

        const size_t kBufferSize = 2048;
        wchar_t vText[kBufferSize] = {0};
        int lWritten = vswprintf(vText, kBufferSize - 1, fmt, ap);
        vText[kBufferSize - 2] = 0;
        // A text that cannot be formatted at all (not merely one cut at the limit) shows its
        // format rather than nothing.
        if (lWritten < 0 && vText[0] == 0)
        {
            wcsncpy(vText, fmt, kBufferSize - 2);
            vText[kBufferSize - 2] = 0;
        }

        tString sText = cString::To8Char(vText);
        tString sCaption = asCaption != nullptr ? cString::To8Char(asCaption) : tString();

        tMessageBoxHandlerFunc pHandler = gpMessageBoxHandler.load();
        if (pHandler != nullptr)
            pHandler(aType, sCaption, sText);
    }

    tMessageBoxHandlerFunc cPlatform::SetMessageBoxHandler(tMessageBoxHandlerFunc apHandler)
    {
        if (apHandler == nullptr)
            apHandler = &WriteMessageBoxToStderr;
        tMessageBoxHandlerFunc pOld = gpMessageBoxHandler.exchange(apHandler);
        return pOld;
    }

    //------------------------------------------------------------------
    // Other programs

    bool cPlatform::OpenBrowserWindow(const tWString& asURL)
    {
        tString sURL = cString::To8Char(asURL);
        // A leading '-' would be read as an option of the opener, not as an address.
        if (sURL.empty() || sURL[0] == '-')
            return false;
        return SpawnProgram("xdg-open", tStringVec(1, sURL), true);
    }

    bool cPlatform::RunProgram(const tWString& asPath, const tWString& asArgs)
    {
        tString sPath = cString::To8Char(asPath);
        if (sPath.empty())
            return false;

        struct stat info;
        bool bExecutable = stat(sPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                           access(sPath.c_str(), X_OK) == 0;
        fprintf(stderr, "Type of %s is %s\n", sPath.c_str(),
                bExecutable ? "executable" : "not executable");

        tStringVec vArgs;
        tString sArgs = cString::To8Char(asArgs);
        if (!sArgs.empty())
            vArgs.push_back(sArgs);
        return SpawnProgram(sPath, vArgs, false);
    }

    //------------------------------------------------------------------
    // Clipboard

    void cPlatform::CopyTextToClipboard(const tWString&) {}

    tWString cPlatform::LoadTextFromClipboard()
    {
        return tWString();
    }
} // namespace vyr
