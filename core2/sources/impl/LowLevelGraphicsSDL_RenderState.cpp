// Device render state. The setters that callers hit every frame compare with the cached value
// first, so that repeated state changes never reach GL.
#include "impl/LowLevelGraphicsSDL.h"

#include "system/LowLevelSystem.h"

namespace vyr
{
    // GL takes the four channels as one mask, so a change to one channel sends them all. The mask
    // also limits glClear, so a channel switched off here keeps its old contents through a clear.
    void cLowLevelGraphicsSDL::SetColorWriteActive(bool abR, bool abG, bool abB, bool abA)
    {
        if (abR == mbColorWriteR && abG == mbColorWriteG && abB == mbColorWriteB &&
            abA == mbColorWriteA)
            return;
        mbColorWriteR = abR;
        mbColorWriteG = abG;
        mbColorWriteB = abB;
        mbColorWriteA = abA;
        glColorMask(abR, abG, abB, abA);
    }

    // The depth mask applies to glClear as well: depth writes must be on for a depth clear to have
    // an effect.
    void cLowLevelGraphicsSDL::SetDepthWriteActive(bool abX)
    {
        if (abX == mbDepthWrite)
            return;
        mbDepthWrite = abX;
        glDepthMask(abX);
    }

    // Sent on every call, without a comparison. The culled face is always GL_BACK, so which
    // triangles disappear is decided by the winding that SetCullMode sets.
    void cLowLevelGraphicsSDL::SetCullActive(bool abX)
    {
        mbCullActive = abX;
        if (abX)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }

    void cLowLevelGraphicsSDL::SetCullMode(eCullMode aMode)
    {
        mCullMode = aMode;
        glCullFace(GL_BACK);
        // The mode names the winding that is removed. For eCullMode_Clockwise, counter-clockwise
        // triangles are declared the front, which makes clockwise ones the back faces that get
        // culled.
        if (aMode == eCullMode_Clockwise)
            glFrontFace(GL_CCW);
        else
            glFrontFace(GL_CW);
    }

    // GL also stops writing depth while the test is off, whatever SetDepthWriteActive last set. To
    // write depth without rejecting anything, keep the test on with an always-pass function.
    void cLowLevelGraphicsSDL::SetDepthTestActive(bool abX)
    {
        if (abX == mbDepthTestActive)
            return;
        mbDepthTestActive = abX;
        if (abX)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
    }

    void cLowLevelGraphicsSDL::SetDepthTestFunc(eDepthTestFunc aFunc)
    {
        if (aFunc == mDepthTestFunc)
            return;
        // The engine value is cached, not the GL one, so a repeated call skips the table lookup
        // too.
        mDepthTestFunc = aFunc;
        glDepthFunc(GetGLDepthTestFuncEnum(aFunc));
    }

    void cLowLevelGraphicsSDL::SetAlphaTestActive(bool abX)
    {
        if (abX == mbAlphaTestActive)
            return;
        mbAlphaTestActive = abX;
        if (abX)
            glEnable(GL_ALPHA_TEST);
        else
            glDisable(GL_ALPHA_TEST);
    }

    void cLowLevelGraphicsSDL::SetAlphaTestFunc(eAlphaTestFunc aFunc, float afRef)
    {
        // Function and reference belong to one GL call, so a change in either sends both. The
        // float comparison is exact, and a tiny difference costs only one extra call.
        if (aFunc == mAlphaTestFunc && afRef == mfAlphaTestFuncRef)
            return;
        mAlphaTestFunc = aFunc;
        mfAlphaTestFuncRef = afRef;
        glAlphaFunc(GetGLAlphaTestFuncEnum(aFunc), afRef);
    }

    //------------------------------------------------------------------
    // Stencil

    void cLowLevelGraphicsSDL::SetStencilActive(bool abX)
    {
        if (abX)
        {
            // Two-sided testing is switched on only if SetStencilTwoSide was the last of the two
            // stencil setters called. Otherwise the single-sided state applies to both faces.
            if (mbDoubleSidedStencilIsSet && GLEW_EXT_stencil_two_side)
                glEnable(GL_STENCIL_TEST_TWO_SIDE_EXT);
            glEnable(GL_STENCIL_TEST);
        }
        else
        {
            // Turned off without looking at the flag, which stays as it is, so a later activation
            // can restore two-sided testing.
            if (GLEW_EXT_stencil_two_side)
                glDisable(GL_STENCIL_TEST_TWO_SIDE_EXT);
            glDisable(GL_STENCIL_TEST);
        }
    }

    // Bits that are 0 in the mask are protected from stencil operations and from stencil clears.
    void cLowLevelGraphicsSDL::SetStencilWriteMask(unsigned int alMask)
    {
        glStencilMask(alMask);
    }

    void cLowLevelGraphicsSDL::SetStencil(eStencilFunc aFunc, int alRef, unsigned int aMask,
                                          eStencilOp aFailOp, eStencilOp aZFailOp,
                                          eStencilOp aZPassOp)
    {
        // Without this reset, the next SetStencilActive(true) would bring back two-sided testing
        // with old back-face settings.
        mbDoubleSidedStencilIsSet = false;
        if (GLEW_EXT_stencil_two_side)
        {
            glDisable(GL_STENCIL_TEST_TWO_SIDE_EXT);
            // SetStencilTwoSide leaves the back face selected, so the front must be chosen again
            // or the calls below would change the wrong face.
            glActiveStencilFaceEXT(GL_FRONT);
        }
        glStencilFunc(GetGLStencilFuncEnum(aFunc), alRef, aMask);
        glStencilOp(GetGLStencilOpEnum(aFailOp), GetGLStencilOpEnum(aZFailOp),
                    GetGLStencilOpEnum(aZPassOp));
    }

    // Gives front and back faces their own functions and operations, with one reference and mask
    // for both. It configures the test, but GL_STENCIL_TEST itself is switched by
    // SetStencilActive.
    void cLowLevelGraphicsSDL::SetStencilTwoSide(eStencilFunc aFrontFunc, eStencilFunc aBackFunc,
                                                 int alRef, unsigned int aMask,
                                                 eStencilOp aFrontFailOp, eStencilOp aFrontZFailOp,
                                                 eStencilOp aFrontZPassOp, eStencilOp aBackFailOp,
                                                 eStencilOp aBackZFailOp, eStencilOp aBackZPassOp)
    {
        mbDoubleSidedStencilIsSet = true;

        if (GLEW_EXT_stencil_two_side)
        {
            glEnable(GL_STENCIL_TEST_TWO_SIDE_EXT);

            // With this extension the ordinary stencil calls act on the selected face, so each
            // selection must come before the pair of calls it is meant for.
            glActiveStencilFaceEXT(GL_FRONT);
            glStencilFunc(GetGLStencilFuncEnum(aFrontFunc), alRef, aMask);
            glStencilOp(GetGLStencilOpEnum(aFrontFailOp), GetGLStencilOpEnum(aFrontZFailOp),
                        GetGLStencilOpEnum(aFrontZPassOp));

            glActiveStencilFaceEXT(GL_BACK);
            glStencilFunc(GetGLStencilFuncEnum(aBackFunc), alRef, aMask);
            glStencilOp(GetGLStencilOpEnum(aBackFailOp), GetGLStencilOpEnum(aBackZFailOp),
                        GetGLStencilOpEnum(aBackZPassOp));
        }
        else if (GLEW_ATI_separate_stencil)
        {
            // The ATI extension names the face in the call and has no two-sided switch to enable.
            // Its function call takes both comparisons with a single reference and mask, which
            // matches this method's parameters.
            glStencilOpSeparateATI(GL_FRONT, GetGLStencilOpEnum(aFrontFailOp),
                                   GetGLStencilOpEnum(aFrontZFailOp),
                                   GetGLStencilOpEnum(aFrontZPassOp));
            glStencilOpSeparateATI(GL_BACK, GetGLStencilOpEnum(aBackFailOp),
                                   GetGLStencilOpEnum(aBackZFailOp),
                                   GetGLStencilOpEnum(aBackZPassOp));
            glStencilFuncSeparateATI(GetGLStencilFuncEnum(aFrontFunc),
                                     GetGLStencilFuncEnum(aBackFunc), alRef, aMask);
        }
        else
        {
            FatalError("Only single sided stencil supported!\n");
        }
    }

    //------------------------------------------------------------------
    // Scissor and clip planes

    void cLowLevelGraphicsSDL::SetScissorActive(bool abX)
    {
        if (abX == mbScissorActive)
            return;
        mbScissorActive = abX;
        if (abX)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
    }

    // The position is relative to the whole target, not to the viewport. The rectangle is neither
    // cached nor sent again when the target changes, so set it anew after moving to a target of
    // another height.
    void cLowLevelGraphicsSDL::SetScissorRect(const cVector2l& avPos, const cVector2l& avSize)
    {
        // Callers give the top-left corner; GL counts from the bottom.
        int lHeight = mpFrameBuffer ? mvFrameBufferSize.y : mvScreenSize.y;
        // On a target 600 high, a rectangle 100 high placed 50 from the top starts at GL row 600 -
        // 50 - 100 = 450.
        glScissor(avPos.x, lHeight - avPos.y - avSize.y, avSize.x, avSize.y);
    }

    // Shared guard for the three clip plane methods. It keeps a bad index from reaching
    // mvClipPlanes or being added to GL_CLIP_PLANE0, and logs it.
    static bool ClipPlaneIndexIsValid(int alIdx)
    {
        if (alIdx >= 0 && alIdx < kMaxClipPlanes)
            return true;
        Error("Clip plane %d does not exist (0 to %d)\n", alIdx, kMaxClipPlanes - 1);
        return false;
    }

    // GL keeps the side where ax + by + cz + d is not negative, so (0, 1, 0, -2) keeps points with
    // y of at least 2. GL transforms the plane by the modelview matrix in force at this call, so
    // load that matrix first.
    void cLowLevelGraphicsSDL::SetClipPlane(int alIdx, const cPlanef& aPlane)
    {
        if (!ClipPlaneIndexIsValid(alIdx))
            return;
        mvClipPlanes[alIdx] = aPlane;
        const double vPlane[4] = {aPlane.a, aPlane.b, aPlane.c, aPlane.d};
        glClipPlane(GL_CLIP_PLANE0 + alIdx, vPlane);
    }

    // Returns the plane as it was given to SetClipPlane, not GL's transformed copy. A bad index
    // gives an all-zero plane, which has no direction.
    cPlanef cLowLevelGraphicsSDL::GetClipPlane(int alIdx)
    {
        if (!ClipPlaneIndexIsValid(alIdx))
            return cPlanef(0, 0, 0, 0);
        return mvClipPlanes[alIdx];
    }

    // Activation is separate from the equation, so a plane can be switched off and on again
    // without setting it anew.
    void cLowLevelGraphicsSDL::SetClipPlaneActive(int alIdx, bool abX)
    {
        if (!ClipPlaneIndexIsValid(alIdx))
            return;
        if (abX)
            glEnable(GL_CLIP_PLANE0 + alIdx);
        else
            glDisable(GL_CLIP_PLANE0 + alIdx);
    }

    //------------------------------------------------------------------
    // Colour and blending

    void cLowLevelGraphicsSDL::SetColor(const cColor& aColor)
    {
        glColor4f(aColor.r, aColor.g, aColor.b, aColor.a);
    }

    void cLowLevelGraphicsSDL::SetBlendActive(bool abX)
    {
        if (abX == mbBlendActive)
            return;
        mbBlendActive = abX;
        if (abX)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
    }

    // The same two factors are used for colour and for alpha. They take effect only while blending
    // is active.
    void cLowLevelGraphicsSDL::SetBlendFunc(eBlendFunc aSrcFactor, eBlendFunc aDestFactor)
    {
        glBlendFunc(GetGLBlendEnum(aSrcFactor), GetGLBlendEnum(aDestFactor));
    }

    void cLowLevelGraphicsSDL::SetBlendFuncSeparate(eBlendFunc aSrcFactorColor,
                                                    eBlendFunc aDestFactorColor,
                                                    eBlendFunc aSrcFactorAlpha,
                                                    eBlendFunc aDestFactorAlpha)
    {
        if (GLEW_EXT_blend_func_separate)
        {
            glBlendFuncSeparateEXT(
                GetGLBlendEnum(aSrcFactorColor), GetGLBlendEnum(aDestFactorColor),
                GetGLBlendEnum(aSrcFactorAlpha), GetGLBlendEnum(aDestFactorAlpha));
        }
        else
        {
            // Without the extension the alpha factors are dropped and the colour factors govern
            // alpha too, so the alpha left in the target can differ between drivers.
            glBlendFunc(GetGLBlendEnum(aSrcFactorColor), GetGLBlendEnum(aDestFactorColor));
        }
    }

    // Affects filled polygons only; lines and points have switches of their own in GL.
    void cLowLevelGraphicsSDL::SetPolygonOffsetActive(bool abX)
    {
        if (abX)
            glEnable(GL_POLYGON_OFFSET_FILL);
        else
            glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void cLowLevelGraphicsSDL::SetPolygonOffset(float afBias, float afSlopeScaleBias)
    {
        // GL takes the slope factor first and the constant units second, the reverse of this
        // method's order: SetPolygonOffset(1, 2) becomes glPolygonOffset(2, 1).
        glPolygonOffset(afSlopeScaleBias, afBias);
    }
} // namespace vyr
