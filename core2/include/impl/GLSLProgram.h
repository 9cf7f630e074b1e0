#pragma once
// A GLSL program: one vertex and one fragment shader linked together, with uniforms looked up
// by name once and then set by id.
#include <vector>

#include "graphics/GpuProgram.h"
#include "impl/LowLevelGraphicsSDL.h"

namespace vyr
{
    // A uniform of a program and its location (-1 when the program has none of that name).
    class cGLSLParam
    {
    public:
        cGLSLParam() : mlLocation(-1) {}
        cGLSLParam(const tString& asName, int alLocation) : msName(asName), mlLocation(alLocation)
        {
        }

        tString msName;
        int mlLocation;
    };

    typedef std::vector<cGLSLParam> tGLSLParamVec;

    class cGLSLProgram : public iGpuProgram
    {
    public:
        explicit cGLSLProgram(const tString& asName);
        ~cGLSLProgram() override;

        bool Link() override;
        // Bind and UnBind make a GL call only when the program in use changes.
        void Bind() override;
        void UnBind() override;

        bool CanAccessAPIMatrix() override { return true; }

        // Leaves no program in use.
        bool SetSamplerToUnit(const tString& asSamplerName, int alUnit) override;

        // The index of the uniform's record, appended on first use (also when the program
        // has no such uniform).
        int GetVariableId(const tString& asName) override;
        // Gives the name the chosen id; false when that id already means something else.
        bool GetVariableAsId(const tString& asName, int alId) override;

        // These leave the program bound.
        bool SetInt(int alVarId, int alX) override;
        bool SetFloat(int alVarId, float afX) override;
        bool SetVec2f(int alVarId, float afX, float afY) override;
        bool SetVec3f(int alVarId, float afX, float afY, float afZ) override;
        bool SetVec4f(int alVarId, float afX, float afY, float afZ, float afW) override;
        bool SetMatrixf(int alVarId, const cMatrixf& a_mtxA) override;
        // GLSL programs read matrices through uniforms only.
        bool SetMatrixf(int alVarId, eGpuShaderMatrix aType, eGpuShaderMatrixOp aOp) override
        {
            (void)alVarId;
            (void)aType;
            (void)aOp;
            return false;
        }

        GLuint GetProgramHandle() const { return mlProgramHandle; }
        const tGLSLParamVec& GetParams() const { return mvParams; }

        // The GL name of the program in use, shared by all programs; 0 for none.
        static int mlCurrentProgram;

    private:
        // The location of the id's record after binding the program; false for a bad id.
        bool PrepareSet(int alVarId, GLint& alLocation);

        GLuint mlProgramHandle;
        tGLSLParamVec mvParams;
        // The GL shader names attached now, so that a new Link attaches each only once.
        std::vector<GLuint> mvAttachedShaders;
    };
} // namespace vyr
