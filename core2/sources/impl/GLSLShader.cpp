/*
 * Compiles GLSL source into a GL shader object and logs what went wrong. CreateFromFile reads the
 * whole file and hands it to CreateFromString, which does the compiling for both. On failure the
 * log gets the numbered source and then the driver's own text, so line numbers in that text can be
 * looked up. Long text goes out in pieces through LogInPieces, as source and info logs may exceed
 * what one log message holds.
 */
#include "impl/GLSLShader.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Well below the log's own message limit.
        const size_t kLogPieceSize = 2048;

        // Cuts at fixed sizes and not at line breaks: 5000 bytes go out as 2048, 2048 and 904.
        // alLength must not exceed the text at apText.
        void LogInPieces(const char* apText, size_t alLength)
        {
            size_t lPos = 0;
            do
            {
                size_t lCount = alLength - lPos;
                if (lCount > kLogPieceSize)
                    lCount = kLogPieceSize;
                Log("%.*s", static_cast<int>(lCount), apText + lPos);
                lPos += lCount;
            } while (lPos < alLength);
        }
    } // namespace

    void LogGLSLInfoText(const char* apText, const char* apSeparator)
    {
        Log("%s", apSeparator);
        size_t lLength = strlen(apText);
        if (lLength <= kLogPieceSize)
        {
            Log("%s\n", apText);
        }
        else
        {
            LogInPieces(apText, lLength);
            Log("\n");
        }
        Log("%s", apSeparator);
    }

    //-----------------------------------------------------------------------

    cGLSLShader::cGLSLShader(const tString& asName, eGpuShaderType aType,
                             iLowLevelGraphics* apLowLevelGraphics)
        : iGpuShader(asName, eGpuProgramFormat_GLSL, aType), mpLowLevelGraphics(apLowLevelGraphics)
    {
        // Every type but the fragment type becomes a vertex shader.
        GLenum glType = aType == eGpuShaderType_Fragment ? GL_FRAGMENT_SHADER : GL_VERTEX_SHADER;
        mlShaderHandle = glCreateShader(glType);
    }

    cGLSLShader::~cGLSLShader()
    {
        if (mlShaderHandle != 0)
            glDeleteShader(mlShaderHandle);
    }

    //-----------------------------------------------------------------------

    bool cGLSLShader::CreateFromFile(const tWString& asPath, const tString& asEntry,
                                     bool abLogErrors)
    {
        FILE* pFile = cPlatform::OpenFile(asPath, L"rb");
        if (pFile == nullptr)
        {
            Error("Could not open file %ls\n", asPath.c_str());
            return false;
        }
        // Set before compiling, because CreateFromString names the file in its errors.
        SetFullPath(asPath);

        std::vector<char> vBuffer;
        char vChunk[4096];
        size_t lRead;
        // Reads until nothing more comes, so the file size need not be known: 10000 bytes arrive
        // as 4096, 4096 and 1808.
        while ((lRead = fread(vChunk, 1, sizeof(vChunk), pFile)) > 0)
            vBuffer.insert(vBuffer.end(), vChunk, vChunk + lRead);
        fclose(pFile);
        // The source is passed on as a zero-terminated string. An empty file thus becomes an empty
        // string and not a null pointer.
        vBuffer.push_back(0);

        return CreateFromString(vBuffer.data(), asEntry, abLogErrors);
    }

    //-----------------------------------------------------------------------

    bool cGLSLShader::CreateFromString(const char* apCode, const tString& asEntry, bool abLogErrors)
    {
        (void)asEntry;
        // A zero handle means the constructor got no shader object from GL.
        if (apCode == nullptr || mlShaderHandle == 0)
        {
            if (abLogErrors)
                Error("Failed to compile GLSL shader '%s'!\n",
                      cString::To8Char(msFullPath).c_str());
            return false;
        }

        // A null length array tells GL to read up to the terminating zero. The call replaces
        // earlier source, so the same object can be compiled again.
        glShaderSource(mlShaderHandle, 1, &apCode, nullptr);
        glCompileShader(mlShaderHandle);

        GLint lStatus = GL_FALSE;
        glGetShaderiv(mlShaderHandle, GL_COMPILE_STATUS, &lStatus);

        if (lStatus == GL_TRUE)
        {
            if (mbDebugInfo)
            {
                Log("Shader '%s' code:\n-------------------\n", msName.c_str());
                Log("Compile log:\n");
                LogShaderInfoLog();
            }
            return true;
        }

        if (abLogErrors)
        {
            Error("Failed to compile GLSL shader '%s'!\n", cString::To8Char(msFullPath).c_str());
            Log("Shader code:\n-------------------\n");
            LogNumberedCode(apCode);
            Log("---------------------\n");
            Log("Compile log:\n");
            LogShaderInfoLog();
        }
        return false;
    }

    //-----------------------------------------------------------------------

    void cGLSLShader::LogShaderInfoLog()
    {
        GLint lLength = 0;
        // The length includes the terminating zero and is 0 when there is no log.
        glGetShaderiv(mlShaderHandle, GL_INFO_LOG_LENGTH, &lLength);
        if (lLength <= 0)
            return;

        std::vector<char> vText(static_cast<size_t>(lLength) + 1, 0);
        GLsizei lWritten = 0;
        glGetShaderInfoLog(mlShaderHandle, lLength, &lWritten, vText.data());
        vText[static_cast<size_t>(lLength)] = 0;
        LogGLSLInfoText(vText.data(), "---------------------\n");
    }

    // Each line ended by '\n' as "[%04d] text", counting from 1, without '\r'. A last line
    // without a line break is left out.
    void cGLSLShader::LogNumberedCode(const char* apCode)
    {
        int lRow = 1;
        tString sLine;
        for (const char* pChar = apCode; *pChar != 0; ++pChar)
        {
            if (*pChar == '\r')
                continue;
            if (*pChar != '\n')
            {
                sLine += *pChar;
                continue;
            }
            if (sLine.size() <= kLogPieceSize)
            {
                Log("[%04d] %s\n", lRow, sLine.c_str());
            }
            else
            {
                Log("[%04d] ", lRow);
                LogInPieces(sLine.data(), sLine.size());
                Log("\n");
            }
            // Empty lines are logged and counted as well, to keep the numbers in step with the
            // source. For "a", an empty line and "b" the rows are 1, 2 and 3.
            sLine.clear();
            ++lRow;
        }
    }
} // namespace vyr
