// Shader compile and link times on the running driver. Needs a display; without one every
// benchmark is skipped with an error. The driver's on-disk shader cache is switched off so
// each iteration compiles for real.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "impl/GLSLProgram.h"
#include "impl/GLSLShader.h"
#include "impl/LowLevelGraphicsSDL.h"
#include "support/BenchFolder.h"
#include "support/BenchGL.h"
#include "system/LowLevelSystem.h"

using namespace vyr;

namespace
{
    // A light pass of the size the deferred renderer uses: a rectangle G-buffer lookup,
    // normal decoding, one point light with specular, written to two targets.
    const char* kVertexCode = "#version 120\n"
                              "uniform mat4 a_mtxWorldViewProj;\n"
                              "varying vec3 gvLightDir;\n"
                              "uniform vec3 avLightPos;\n"
                              "void main()\n"
                              "{\n"
                              "    gl_Position = a_mtxWorldViewProj * gl_Vertex;\n"
                              "    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
                              "    gvLightDir = avLightPos - gl_Vertex.xyz;\n"
                              "}\n";

    // The sampler names here must match the strings BM_LinkProgram passes to AddSamplerUnit, and
    // gvLightDir must match the varying in kVertexCode or the two stages won't link. texture2DRect
    // takes pixel coordinates, so gl_FragCoord.xy is used without dividing by the target size. The
    // light offset is scaled by the inverse radius before it is normalized, because falloff needs
    // its length: at half the radius the dot product is 0.25 and fAtten 0.75, and from the full
    // radius outward max() holds it at 0.
    const char* kFragmentCode =
        "#version 120\n"
        "#extension GL_ARB_texture_rectangle : enable\n"
        "uniform sampler2DRect diffuseMap;\n"
        "uniform sampler2DRect normalMap;\n"
        "uniform sampler2DRect depthMap;\n"
        "uniform vec4 avLightColor;\n"
        "uniform float afInvLightRadius;\n"
        "uniform float afSpecularPower;\n"
        "varying vec3 gvLightDir;\n"
        "vec3 DecodeNormal(vec4 avX) { return normalize(avX.xyz * 2.0 - 1.0); }\n"
        "void main()\n"
        "{\n"
        "    vec2 vUv = gl_FragCoord.xy;\n"
        "    vec4 vDiffuse = texture2DRect(diffuseMap, vUv);\n"
        "    vec3 vNormal = DecodeNormal(texture2DRect(normalMap, vUv));\n"
        "    float fDepth = texture2DRect(depthMap, vUv).x;\n"
        "    vec3 vLightDir = gvLightDir * afInvLightRadius;\n"
        "    float fAtten = max(1.0 - dot(vLightDir, vLightDir), 0.0);\n"
        "    vLightDir = normalize(vLightDir);\n"
        "    float fDiffuse = max(dot(vLightDir, vNormal), 0.0);\n"
        "    vec3 vHalf = normalize(vLightDir + vec3(0.0, 0.0, 1.0));\n"
        "    float fSpec = pow(max(dot(vHalf, vNormal), 0.0), afSpecularPower) * vDiffuse.w;\n"
        "    vec3 vColor = vDiffuse.xyz * fDiffuse + vec3(fSpec);\n"
        "    gl_FragData[0] = vec4(vColor * avLightColor.xyz * fAtten, 1.0);\n"
        "    gl_FragData[1] = vec4(fDepth);\n"
        "}\n";

    // One window for the whole run.
    cLowLevelGraphicsSDL* GetDevice()
    {
        // The lambda runs once, on the first call, and its result is kept even when it is null, so
        // after one failure every later benchmark skips without trying again.
        static cLowLevelGraphicsSDL* pDevice = []() -> cLowLevelGraphicsSDL*
        {
            // Set before the device is opened, since Mesa reads this variable while the driver
            // starts up; the final 1 replaces a value already in the environment.
            setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
            vyrbench::LogToBenchFolder();
            // Tests only that the variable exists; an empty value still goes on to opening the
            // device.
            if (getenv("DISPLAY") == nullptr)
                return nullptr;
            return vyrbench::OpenBenchDevice(64, 64);
        }();
        return pDevice;
    }

    // Shared body of the two compile benchmarks, which differ only in stage and source text.
    void Compile(benchmark::State& aState, eGpuShaderType aType, const char* apCode)
    {
        // Fetched ahead of the loop so that opening the window on first use stays out of the
        // timings.
        iLowLevelGraphics* pDevice = GetDevice();
        if (pDevice == nullptr)
        {
            aState.SkipWithError("no display");
            return;
        }
        for (auto _ : aState)
        {
            // A new object each iteration, so no compile reuses an earlier one's state; its
            // destruction at the end of the body is timed too.
            cGLSLShader shader("bench", aType, pDevice);
            bool bOk = shader.CreateFromString(apCode, "main", true);
            benchmark::DoNotOptimize(bOk);
            // Blocks until the GL has completed the commands issued so far, so queued work is
            // charged to the iteration that caused it.
            glFinish();
        }
    }

    void BM_CompileVertexShader(benchmark::State& aState)
    {
        Compile(aState, eGpuShaderType_Vertex, kVertexCode);
    }
    BENCHMARK(BM_CompileVertexShader)->Unit(benchmark::kMillisecond);

    void BM_CompileFragmentShader(benchmark::State& aState)
    {
        Compile(aState, eGpuShaderType_Fragment, kFragmentCode);
    }
    BENCHMARK(BM_CompileFragmentShader)->Unit(benchmark::kMillisecond);

    // Link only: the two shaders are compiled outside the timed part.
    void BM_LinkProgram(benchmark::State& aState)
    {
        iLowLevelGraphics* pDevice = GetDevice();
        if (pDevice == nullptr)
        {
            aState.SkipWithError("no display");
            return;
        }
        // Declared outside the loop so that both outlive every program that is handed their
        // addresses.
        cGLSLShader vertex("bench_vtx", eGpuShaderType_Vertex, pDevice);
        cGLSLShader fragment("bench_frag", eGpuShaderType_Fragment, pDevice);
        fragment.AddSamplerUnit("diffuseMap", 0);
        fragment.AddSamplerUnit("normalMap", 1);
        fragment.AddSamplerUnit("depthMap", 2);
        // Stops before timing if either stage fails, as the loop would otherwise measure failed
        // links; a vertex failure also leaves the fragment shader uncompiled.
        if (!vertex.CreateFromString(kVertexCode, "main", true) ||
            !fragment.CreateFromString(kFragmentCode, "main", true))
        {
            aState.SkipWithError("shaders do not compile");
            return;
        }
        for (auto _ : aState)
        {
            // Built and destroyed within the iteration, so each pass links from scratch and the
            // time includes the teardown.
            cGLSLProgram program("bench");
            program.SetShader(eGpuShaderType_Vertex, &vertex);
            program.SetShader(eGpuShaderType_Fragment, &fragment);
            bool bOk = program.Link();
            benchmark::DoNotOptimize(bOk);
            glFinish();
        }
    }
    BENCHMARK(BM_LinkProgram)->Unit(benchmark::kMillisecond);

    // What a material pays for a new variant: both compiles, the link, and the first draw,
    // where a software driver generates its machine code.
    void BM_CompileLinkAndFirstDraw(benchmark::State& aState)
    {
        iLowLevelGraphics* pDevice = GetDevice();
        if (pDevice == nullptr)
        {
            aState.SkipWithError("no display");
            return;
        }
        for (auto _ : aState)
        {
            // Unlike in BM_LinkProgram, the shaders live inside the loop, so their compiles count.
            // Being declared before the program, they are destroyed after it.
            cGLSLShader vertex("bench_vtx", eGpuShaderType_Vertex, pDevice);
            cGLSLShader fragment("bench_frag", eGpuShaderType_Fragment, pDevice);
            vertex.CreateFromString(kVertexCode, "main", true);
            fragment.CreateFromString(kFragmentCode, "main", true);
            cGLSLProgram program("bench");
            program.SetShader(eGpuShaderType_Vertex, &vertex);
            program.SetShader(eGpuShaderType_Fragment, &fragment);
            program.Link();
            program.Bind();
            // Immediate mode supplies the gl_Vertex that kVertexCode reads, so no vertex buffer
            // setup enters the time.
            glBegin(GL_TRIANGLES);
            glVertex3f(-1, -1, 0);
            glVertex3f(1, -1, 0);
            glVertex3f(0, 1, 0);
            glEnd();
            program.UnBind();
            // glEnd may return with the draw still pending; waiting here keeps its cost, including
            // any code generation it triggers, inside this iteration.
            glFinish();
        }
    }
    BENCHMARK(BM_CompileLinkAndFirstDraw)->Unit(benchmark::kMillisecond);
} // namespace
