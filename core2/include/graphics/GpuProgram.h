#pragma once
// A linked pair of vertex and fragment shader that the renderers bind and feed with uniforms.
// Uniforms are set by id: GetVariableId hands out ids per program, GetVariableAsId lets
// several programs share one numbering.
#include "graphics/GraphicsTypes.h"
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class iGpuShader;
    class cResources;

    // Fixed-function matrices for shader languages that can read them by name.
    enum eGpuShaderMatrix
    {
        eGpuShaderMatrix_View = 0,
        eGpuShaderMatrix_Projection = 1,
        eGpuShaderMatrix_Texture = 2,
        eGpuShaderMatrix_ViewProjection = 3,
        eGpuShaderMatrix_LastEnum = 4
    };

    enum eGpuShaderMatrixOp
    {
        eGpuShaderMatrixOp_Identity = 0,
        eGpuShaderMatrixOp_Inverse = 1,
        eGpuShaderMatrixOp_Transpose = 2,
        eGpuShaderMatrixOp_InverseTranspose = 3,
        eGpuShaderMatrixOp_LastEnum = 4
    };

    class iGpuProgram
    {
    public:
        iGpuProgram(const tString& asName, eGpuProgramFormat aFormat);
        // With destroy-shaders on and the resources known, releases each set shader through
        // the GPU shader manager (one user each).
        virtual ~iGpuProgram();

        iGpuProgram(const iGpuProgram&) = delete;
        iGpuProgram& operator=(const iGpuProgram&) = delete;

        virtual bool Link() = 0;
        virtual void Bind() = 0;
        virtual void UnBind() = 0;

        virtual bool CanAccessAPIMatrix() = 0;

        virtual bool SetSamplerToUnit(const tString& asSamplerName, int alUnit) = 0;

        virtual int GetVariableId(const tString& asName) = 0;
        virtual bool GetVariableAsId(const tString& asName, int alId) = 0;

        // False for an unknown id.
        virtual bool SetInt(int alVarId, int alX) = 0;
        virtual bool SetFloat(int alVarId, float afX) = 0;
        virtual bool SetVec2f(int alVarId, float afX, float afY) = 0;
        virtual bool SetVec3f(int alVarId, float afX, float afY, float afZ) = 0;
        virtual bool SetVec4f(int alVarId, float afX, float afY, float afZ, float afW) = 0;
        virtual bool SetMatrixf(int alVarId, const cMatrixf& a_mtxA) = 0;
        virtual bool SetMatrixf(int alVarId, eGpuShaderMatrix aType, eGpuShaderMatrixOp aOp) = 0;

        // Stores the shader in the slot of its type; users are not counted here.
        void SetShader(eGpuShaderType aType, iGpuShader* apShader);
        // Null for an empty slot or a type out of range.
        iGpuShader* GetShader(eGpuShaderType aType) const;

        const tString& GetName() const { return msName; }
        eGpuProgramFormat GetFormat() const { return mProgramFormat; }

        cResources* GetResources() const { return mpResources; }
        void SetResources(cResources* apResources) { mpResources = apResources; }

        // Free for the program's maker.
        int GetUserValue() const { return mlUserValue; }
        void SetUserValue(int alX) { mlUserValue = alX; }

        bool GetDestroyShaders() const { return mbDestroyShaders; }
        void SetDestroyShaders(bool abX) { mbDestroyShaders = abX; }

    protected:
        tString msName;
        cResources* mpResources;
        int mlUserValue;
        eGpuProgramFormat mProgramFormat;
        iGpuShader* mpShader[eGpuShaderType_LastEnum];
        bool mbDestroyShaders;
    };
} // namespace vyr
