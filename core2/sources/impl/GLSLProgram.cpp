/*
 * Links GLSL shaders into a GL program and sets its uniforms through small integer ids. An id is
 * an index into mvParams, where each record pairs a uniform name with its GL location, so ids stay
 * good when Link looks the locations up again. Link comes first, then an id from GetVariableId or
 * GetVariableAsId, then the Set calls, which bind the program themselves. mlCurrentProgram is
 * shared by all programs and lets Bind skip a needless glUseProgram, so a program switch made past
 * Bind and UnBind would leave it out of date.
 */
#include "impl/GLSLProgram.h"

#include <algorithm>

#include "impl/GLSLShader.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    namespace
    {
        // GetVariableAsId grows the records up to the id; a wild id must not allocate
        // without bound.
        const int kMaxVariableId = 0xFFFF;

        bool Contains(const std::vector<GLuint>& avNames, GLuint alName)
        {
            return std::find(avNames.begin(), avNames.end(), alName) != avNames.end();
        }
    } // namespace

    int cGLSLProgram::mlCurrentProgram = 0;

    //-----------------------------------------------------------------------

    cGLSLProgram::cGLSLProgram(const tString& asName) : iGpuProgram(asName, eGpuProgramFormat_GLSL)
    {
        mlProgramHandle = glCreateProgram();
    }

    cGLSLProgram::~cGLSLProgram()
    {
        // GL reuses the names of deleted programs: a stale current name would make a later
        // program with the same name skip its glUseProgram.
        if (mlProgramHandle != 0 && mlCurrentProgram == static_cast<int>(mlProgramHandle))
        {
            glUseProgram(0);
            mlCurrentProgram = 0;
        }
        for (GLuint lShader : mvAttachedShaders)
            glDetachShader(mlProgramHandle, lShader);
        if (mlProgramHandle != 0)
            glDeleteProgram(mlProgramHandle);
    }

    //-----------------------------------------------------------------------

    bool cGLSLProgram::Link()
    {
        // Vertex first, then fragment. Shaders attached by an earlier Link stay attached once;
        // one that left its slot since then is detached.
        std::vector<GLuint> vWanted;
        for (int i = 0; i < eGpuShaderType_LastEnum; ++i)
        {
            // An empty slot, a shader of another class or one without a GL handle gives nothing to
            // attach.
            cGLSLShader* pShader = dynamic_cast<cGLSLShader*>(mpShader[i]);
            if (pShader && pShader->GetShaderHandle() != 0)
                vWanted.push_back(pShader->GetShaderHandle());
        }
        // Only the differences reach GL, since attaching a shader twice is a GL error. With 5 and
        // 7 attached and 5 and 9 wanted, 7 is detached, 9 is attached and 5 is left alone.
        for (GLuint lShader : mvAttachedShaders)
        {
            if (!Contains(vWanted, lShader))
                glDetachShader(mlProgramHandle, lShader);
        }
        for (GLuint lShader : vWanted)
        {
            if (!Contains(mvAttachedShaders, lShader))
                glAttachShader(mlProgramHandle, lShader);
        }
        // Recorded before linking, because the shaders are attached whether or not the link
        // succeeds.
        mvAttachedShaders = vWanted;

        glLinkProgram(mlProgramHandle);

        GLint lStatus = GL_FALSE;
        glGetProgramiv(mlProgramHandle, GL_LINK_STATUS, &lStatus);
        if (lStatus != GL_TRUE)
        {
            Error("Failed to link GLSL program %s\n", msName.c_str());
            GLint lLength = 0;
            glGetProgramiv(mlProgramHandle, GL_INFO_LOG_LENGTH, &lLength);
            if (lLength > 0)
            {
                // One byte more than GL reports, filled with zeros, so the text ends in a zero
                // whatever the driver writes.
                std::vector<char> vText(static_cast<size_t>(lLength) + 1, 0);
                glGetProgramInfoLog(mlProgramHandle, lLength, nullptr, vText.data());
                vText[static_cast<size_t>(lLength)] = 0;
                LogGLSLInfoText(vText.data(), "-------------\n");
            }
            return false;
        }

        // Linking may move uniforms: ids handed out before keep their meaning.
        for (cGLSLParam& param : mvParams)
        {
            // Records without a name are the gaps left by GetVariableAsId, and there is nothing to
            // look up for them.
            if (!param.msName.empty())
                param.mlLocation = glGetUniformLocation(mlProgramHandle, param.msName.c_str());
        }

        iGpuShader* pFragment = mpShader[eGpuShaderType_Fragment];
        if (pFragment && pFragment->GetSamplerUnitNum() > 0)
        {
            // glUniform1i writes to the program in use, so it must be bound. Linking resets
            // uniforms, which is why the sampler units are written after each successful link.
            Bind();
            for (const cGpuShader_SamplerUnit& unit : pFragment->GetSamplerUnits())
            {
                GLint lLocation = glGetUniformLocation(mlProgramHandle, unit.msName.c_str());
                glUniform1i(lLocation, unit.mlUnit);
            }
            UnBind();
        }
        return true;
    }

    //-----------------------------------------------------------------------

    void cGLSLProgram::Bind()
    {
        if (mlCurrentProgram == static_cast<int>(mlProgramHandle))
            return;
        glUseProgram(mlProgramHandle);
        mlCurrentProgram = static_cast<int>(mlProgramHandle);
    }

    void cGLSLProgram::UnBind()
    {
        if (mlCurrentProgram == 0)
            return;
        glUseProgram(0);
        mlCurrentProgram = 0;
    }

    //-----------------------------------------------------------------------

    bool cGLSLProgram::SetSamplerToUnit(const tString& asSamplerName, int alUnit)
    {
        GLint lLocation = glGetUniformLocation(mlProgramHandle, asSamplerName.c_str());
        Bind();
        glUniform1i(lLocation, alUnit);
        // No program is in use after this, even if this one was before the call.
        UnBind();
        return true;
    }

    //-----------------------------------------------------------------------

    int cGLSLProgram::GetVariableId(const tString& asName)
    {
        for (size_t i = 0; i < mvParams.size(); ++i)
        {
            if (mvParams[i].msName == asName)
                return static_cast<int>(i);
        }
        GLint lLocation = glGetUniformLocation(mlProgramHandle, asName.c_str());
        // A name GL does not know is recorded too, with location -1. It keeps its id, a later Link
        // may find it, and until then GL ignores what is set through it.
        mvParams.push_back(cGLSLParam(asName, lLocation));
        return static_cast<int>(mvParams.size()) - 1;
    }

    bool cGLSLProgram::GetVariableAsId(const tString& asName, int alId)
    {
        if (alId < 0)
            return false;
        if (alId > kMaxVariableId)
        {
            Error("Variable id %d for '%s' in GLSL program %s is too large!\n", alId,
                  asName.c_str(), msName.c_str());
            return false;
        }

        // A name has one id at most: asking for it again succeeds only with the id it already has.
        for (size_t i = 0; i < mvParams.size(); ++i)
        {
            if (mvParams[i].msName == asName)
                return static_cast<int>(i) == alId;
        }

        GLint lLocation = glGetUniformLocation(mlProgramHandle, asName.c_str());
        size_t lId = static_cast<size_t>(alId);
        // An id inside the list may still be free. If its record has a real location, the call
        // succeeds only when both names lead to the same one, as an array's name and its name with
        // [0] do.
        if (lId < mvParams.size())
        {
            // A record that names a real uniform already owns the id.
            if (mvParams[lId].mlLocation >= 0)
                return mvParams[lId].mlLocation == lLocation;
        }
        else
        {
            // Makes room up to the id: with an empty list, id 3 gives four records, of which 0 to
            // 2 stay unnamed for now.
            mvParams.resize(lId + 1);
        }
        mvParams[lId] = cGLSLParam(asName, lLocation);
        return true;
    }

    //-----------------------------------------------------------------------

    bool cGLSLProgram::PrepareSet(int alVarId, GLint& alLocation)
    {
        // Both ends are checked, so an id of -1 makes the Set call return false without touching
        // GL.
        if (alVarId < 0 || alVarId >= static_cast<int>(mvParams.size()))
            return false;
        // The program stays bound after a Set call, so a row of them costs one switch.
        if (mlCurrentProgram != static_cast<int>(mlProgramHandle))
            Bind();
        alLocation = mvParams[static_cast<size_t>(alVarId)].mlLocation;
        return true;
    }

    bool cGLSLProgram::SetInt(int alVarId, int alX)
    {
        GLint lLocation;
        if (!PrepareSet(alVarId, lLocation))
            return false;
        glUniform1i(lLocation, alX);
        return true;
    }

    bool cGLSLProgram::SetFloat(int alVarId, float afX)
    {
        GLint lLocation;
        if (!PrepareSet(alVarId, lLocation))
            return false;
        glUniform1f(lLocation, afX);
        return true;
    }

    bool cGLSLProgram::SetVec2f(int alVarId, float afX, float afY)
    {
        GLint lLocation;
        if (!PrepareSet(alVarId, lLocation))
            return false;
        glUniform2f(lLocation, afX, afY);
        return true;
    }

    bool cGLSLProgram::SetVec3f(int alVarId, float afX, float afY, float afZ)
    {
        GLint lLocation;
        if (!PrepareSet(alVarId, lLocation))
            return false;
        glUniform3f(lLocation, afX, afY, afZ);
        return true;
    }

    bool cGLSLProgram::SetVec4f(int alVarId, float afX, float afY, float afZ, float afW)
    {
        GLint lLocation;
        if (!PrepareSet(alVarId, lLocation))
            return false;
        glUniform4f(lLocation, afX, afY, afZ, afW);
        return true;
    }

    bool cGLSLProgram::SetMatrixf(int alVarId, const cMatrixf& a_mtxA)
    {
        GLint lLocation;
        if (!PrepareSet(alVarId, lLocation))
            return false;
        // Engine matrices are stored row by row; GL reads columns unless told to transpose.
        glUniformMatrix4fv(lLocation, 1, GL_TRUE, a_mtxA.v);
        return true;
    }
} // namespace vyr
