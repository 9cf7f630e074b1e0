#pragma once
// A GLSL shader stage on OpenGL 2.0 shader objects.
#include "graphics/GpuShader.h"
#include "impl/LowLevelGraphicsSDL.h"

namespace vyr
{
    // Logs a GL info log between the separator lines as one "%s\n" text; a text longer than a
    // log message can hold goes out in pieces rather than cut.
    void LogGLSLInfoText(const char* apText, const char* apSeparator);

    class cGLSLShader : public iGpuShader
    {
    public:
        cGLSLShader(const tString& asName, eGpuShaderType aType,
                    iLowLevelGraphics* apLowLevelGraphics);
        ~cGLSLShader() override;

        bool Reload() override { return false; }
        void Unload() override {}
        void Destroy() override {}

        bool SamplerNeedsTextureUnitSetup() override { return true; }

        // GLSL has no entry choice: asEntry is ignored.
        bool CreateFromFile(const tWString& asPath, const tString& asEntry,
                            bool abLogErrors) override;
        bool CreateFromString(const char* apCode, const tString& asEntry,
                              bool abLogErrors) override;

        GLuint GetShaderHandle() const { return mlShaderHandle; }

    private:
        void LogShaderInfoLog();
        void LogNumberedCode(const char* apCode);

        iLowLevelGraphics* mpLowLevelGraphics;
        GLuint mlShaderHandle;
    };
} // namespace vyr
