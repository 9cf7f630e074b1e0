// Device matrices, texture units and immediate-mode drawing.
#include "impl/LowLevelGraphicsSDL.h"

#include "system/LowLevelSystem.h"

namespace vyr
{
    //------------------------------------------------------------------
    // Matrices

    // False for values that name no GL matrix mode; the mode is then left as it is.
    static bool SetMatrixMode(eMatrix aType)
    {
        switch (aType)
        {
        case eMatrix_ModelView:
            glMatrixMode(GL_MODELVIEW);
            return true;
        case eMatrix_Projection:
            glMatrixMode(GL_PROJECTION);
            return true;
        case eMatrix_Texture:
            glMatrixMode(GL_TEXTURE);
            return true;
        default:
            return false;
        }
    }

    // GL's matrix calls act on the current mode, so the mode is chosen first. It stays chosen
    // afterwards, and direct GL matrix calls that follow land on the same stack. Stacks are
    // limited: GL guarantees 32 levels for model-view but only 2 for projection and texture. A
    // push past the end sets a GL error and changes nothing.
    void cLowLevelGraphicsSDL::PushMatrix(eMatrix aMtxType)
    {
        SetMatrixMode(aMtxType);
        glPushMatrix();
    }

    // Has to match a PushMatrix of the same type, as each type has its own stack. Popping the last
    // entry sets a GL error and leaves the matrix alone.
    void cLowLevelGraphicsSDL::PopMatrix(eMatrix aMtxType)
    {
        SetMatrixMode(aMtxType);
        glPopMatrix();
    }

    // Replaces the top matrix only; the pushed ones below it are untouched.
    void cLowLevelGraphicsSDL::SetIdentityMatrix(eMatrix aMtxType)
    {
        SetMatrixMode(aMtxType);
        glLoadIdentity();
    }

    // Loads over the current matrix instead of multiplying with it. glLoadTransposeMatrixf is one
    // of the functions GLEW loads, so this works only after glewInit.
    void cLowLevelGraphicsSDL::SetMatrix(eMatrix aMtxType, const cMatrixf& a_mtxA)
    {
        SetMatrixMode(aMtxType);
        // Engine matrices are stored row by row, GL reads column by column.
        glLoadTransposeMatrixf(a_mtxA.v);
    }

    void cLowLevelGraphicsSDL::SetOrthoProjection(const cVector2f& avSize, float afMin, float afMax)
    {
        // With a size of 800 x 600, (0, 0) lands in the top left corner and (800, 600) in the
        // bottom right. glOrtho multiplies into the current matrix, so the identity has to be
        // loaded first; if a size component is 0, GL refuses the call and that identity remains.
        // Projection stays the current matrix mode.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Top-left origin with y growing downwards: the convention of all 2D drawing.
        glOrtho(0, avSize.x, avSize.y, 0, afMin, afMax);
    }

    void cLowLevelGraphicsSDL::SetOrthoProjection(const cVector3f& avMin, const cVector3f& avMax)
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // max.y is passed as the bottom and min.y as the top, so y grows downwards here too.
        // Bounds of (0, 0, -1) and (800, 600, 1) give the same projection as the other overload
        // with 800 x 600, -1 and 1.
        glOrtho(avMin.x, avMax.x, avMax.y, avMin.y, avMin.z, avMax.z);
    }

    //------------------------------------------------------------------
    // Texture units

    void cLowLevelGraphicsSDL::SetActiveTextureUnit(unsigned int alUnit)
    {
        // Selects the unit that later texture environment and texture matrix calls work on; 2
        // means GL_TEXTURE2. The client unit used for coordinate arrays is separate state and is
        // not changed.
        glActiveTextureARB(GL_TEXTURE0_ARB + alUnit);
    }

    // What alVal means depends on aParam: it is a function, a source or an operand from the
    // engine's enums, or a plain number. Passing a value of the wrong kind is not detected and
    // would be translated as something else. The setting applies to the active texture unit.
    void cLowLevelGraphicsSDL::SetTextureEnv(eTextureParam aParam, int alVal)
    {
        GLenum lParam = GetGLTextureParamEnum(aParam);

        // The combiner parameters set below take effect only in GL_COMBINE mode, so the mode is
        // set along with each of them.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);

        // The tests after this one compare ranges, so they depend on the order of eTextureParam: a
        // new value placed between ColorSource0 and AlphaSource2 would be handled as a source.
        if (aParam == eTextureParam_ColorFunc || aParam == eTextureParam_AlphaFunc)
        {
            glTexEnvi(GL_TEXTURE_ENV, lParam,
                      GetGLTextureFuncEnum(static_cast<eTextureFunc>(alVal)));
        }
        else if (aParam >= eTextureParam_ColorSource0 && aParam <= eTextureParam_AlphaSource2)
        {
            glTexEnvi(GL_TEXTURE_ENV, lParam,
                      GetGLTextureSourceEnum(static_cast<eTextureSource>(alVal)));
        }
        else if (aParam >= eTextureParam_ColorOp0 && aParam <= eTextureParam_AlphaOp2)
        {
            glTexEnvi(GL_TEXTURE_ENV, lParam, GetGLTextureOpEnum(static_cast<eTextureOp>(alVal)));
        }
        else
        {
            // Parameters outside the three groups take alVal unchanged.
            glTexEnvi(GL_TEXTURE_ENV, lParam, alVal);
        }
    }

    void cLowLevelGraphicsSDL::SetTextureConstantColor(const cColor& aColor)
    {
        // GL wants four consecutive floats in the order r, g, b, a. The colour belongs to the
        // active unit and is used by combiner sources that refer to the constant.
        const float vColor[4] = {aColor.r, aColor.g, aColor.b, aColor.a};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, vColor);
    }

    //------------------------------------------------------------------
    // Immediate drawing

    static void SendVertex(const cVertex& aVtx, const cVector3f& avTex, const cColor& aCol)
    {
        // glVertex has to come last, since it emits a vertex with the coordinate and colour
        // current at that moment. Both stay current after the shape is drawn. Call it only between
        // glBegin and glEnd.
        glTexCoord3f(avTex.x, avTex.y, avTex.z);
        glColor4f(aCol.r, aCol.g, aCol.b, aCol.a);
        glVertex3f(aVtx.pos.x, aVtx.pos.y, aVtx.pos.z);
    }

    // Lists shorter than the primitive would be read past their end: they are refused.
    static bool VertexCountIsEnough(const std::vector<cVertex>& avVtx, size_t alNeeded,
                                    const char* asFunc)
    {
        // Longer lists pass and the drawing functions use just the first vertices: a quad given 6
        // draws the first 4. The check comes before glBegin, so a refusal leaves no primitive
        // open.
        if (avVtx.size() >= alNeeded)
            return true;
        Error("%s needs %d vertices, got %d\n", asFunc, static_cast<int>(alNeeded),
              static_cast<int>(avVtx.size()));
        return false;
    }

    void cLowLevelGraphicsSDL::DrawTriangle(std::vector<cVertex>& avVtx)
    {
        if (!VertexCountIsEnough(avVtx, 3, "DrawTriangle"))
            return;
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < 3; ++i)
            SendVertex(avVtx[i], avVtx[i].tex, avVtx[i].col);
        glEnd();
    }

    // The four vertices have to go round the edge in order. Their winding decides whether culling
    // removes the quad.
    void cLowLevelGraphicsSDL::DrawQuad(const std::vector<cVertex>& avVtx)
    {
        if (!VertexCountIsEnough(avVtx, 4, "DrawQuad"))
            return;
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i)
            SendVertex(avVtx[i], avVtx[i].tex, avVtx[i].col);
        glEnd();
    }

    // One colour for the whole quad; the colours in the vertices are ignored.
    void cLowLevelGraphicsSDL::DrawQuad(const std::vector<cVertex>& avVtx, const cColor aCol)
    {
        if (!VertexCountIsEnough(avVtx, 4, "DrawQuad"))
            return;
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i)
            SendVertex(avVtx[i], avVtx[i].tex, aCol);
        glEnd();
    }

    // afZ replaces the third texture coordinate, not the depth of the quad: a coordinate of (0.5,
    // 1, 0) with afZ 3 is sent as (0.5, 1, 3). Positions keep their own z.
    void cLowLevelGraphicsSDL::DrawQuad(const std::vector<cVertex>& avVtx, const float afZ)
    {
        if (!VertexCountIsEnough(avVtx, 4, "DrawQuad"))
            return;
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i)
            SendVertex(avVtx[i], cVector3f(avVtx[i].tex.x, avVtx[i].tex.y, afZ), avVtx[i].col);
        glEnd();
    }

    // Combines the two overloads above: afZ as the third texture coordinate and aCol in place of
    // the vertex colours.
    void cLowLevelGraphicsSDL::DrawQuad(const std::vector<cVertex>& avVtx, const float afZ,
                                        const cColor& aCol)
    {
        if (!VertexCountIsEnough(avVtx, 4, "DrawQuad"))
            return;
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i)
            SendVertex(avVtx[i], cVector3f(avVtx[i].tex.x, avVtx[i].tex.y, afZ), aCol);
        glEnd();
    }

    // Unit 0 takes its coordinates from the vertices, units 1 and up from avExtraUvs, which holds
    // four for unit 1, then four for unit 2, and so on.
    void cLowLevelGraphicsSDL::DrawQuadMultiTex(const std::vector<cVertex>& avVtx,
                                                const std::vector<cVector3f>& avExtraUvs)
    {
        if (!VertexCountIsEnough(avVtx, 4, "DrawQuadMultiTex"))
            return;
        // Four coordinates per extra unit; units past the last one are left out.
        size_t lExtraUnits = avExtraUvs.size() / 4;
        // Unit 0 is taken by the vertices, so with eight units at most seven extra ones remain. A
        // list of 9 coordinates gives 9 / 4 = 2 units and its last entry is ignored; fewer than 4
        // give none.
        if (lExtraUnits > static_cast<size_t>(kMaxTextureUnits - 1))
            lExtraUnits = kMaxTextureUnits - 1;

        glBegin(GL_QUADS);
        for (size_t i = 0; i < 4; ++i)
        {
            const cVertex& vtx = avVtx[i];
            glMultiTexCoord3fARB(GL_TEXTURE0_ARB, vtx.tex.x, vtx.tex.y, vtx.tex.z);
            for (size_t j = 0; j < lExtraUnits; ++j)
            {
                // Vertex 2 on the second extra unit (j = 1) reads entry 1 * 4 + 2 = 6.
                const cVector3f& vUv = avExtraUvs[j * 4 + i];
                glMultiTexCoord3fARB(GL_TEXTURE0_ARB + static_cast<GLenum>(j) + 1, vUv.x, vUv.y,
                                     vUv.z);
            }
            glColor4f(vtx.col.r, vtx.col.g, vtx.col.b, vtx.col.a);
            glVertex3f(vtx.pos.x, vtx.pos.y, vtx.pos.z);
        }
        glEnd();
    }

    void cLowLevelGraphicsSDL::DrawQuad(const cVector3f& avPos, const cVector2f& avSize,
                                        const cColor& aColor)
    {
        // The range from (0, 0) to (1, 1) spreads the whole texture over the quad once.
        DrawQuad(avPos, avSize, cVector2f(0, 0), cVector2f(1, 1), aColor);
    }

    void cLowLevelGraphicsSDL::DrawQuad(const cVector3f& avPos, const cVector2f& avSize,
                                        const cVector2f& avMinTexCoord,
                                        const cVector2f& avMaxTexCoord, const cColor& aColor)
    {
        // The colour set inside the quad: set outside, it ends the quads before it, so quads
        // drawn one after another with no change between would not go out as one draw.
        glBegin(GL_QUADS);
        glColor4f(aColor.r, aColor.g, aColor.b, aColor.a);
        // The corners start at avPos and go along x first: position (10, 20) with size (100, 50)
        // gives (10, 20), (110, 20), (110, 70), (10, 70). In the top-left projection this runs
        // clockwise on screen, which SetupGL defines as front-facing; a single negative size
        // component would reverse it.
        glTexCoord2f(avMinTexCoord.x, avMinTexCoord.y);
        glVertex3f(avPos.x, avPos.y, avPos.z);
        glTexCoord2f(avMaxTexCoord.x, avMinTexCoord.y);
        glVertex3f(avPos.x + avSize.x, avPos.y, avPos.z);
        glTexCoord2f(avMaxTexCoord.x, avMaxTexCoord.y);
        glVertex3f(avPos.x + avSize.x, avPos.y + avSize.y, avPos.z);
        glTexCoord2f(avMinTexCoord.x, avMaxTexCoord.y);
        glVertex3f(avPos.x, avPos.y + avSize.y, avPos.z);
        glEnd();
    }

    void cLowLevelGraphicsSDL::DrawQuad(const cVector3f& avPos, const cVector2f& avSize,
                                        const cVector2f& avMinTexCoord0,
                                        const cVector2f& avMaxTexCoord0,
                                        const cVector2f& avMinTexCoord1,
                                        const cVector2f& avMaxTexCoord1, const cColor& aColor)
    {
        glBegin(GL_QUADS);
        glColor4f(aColor.r, aColor.g, aColor.b, aColor.a);
        // Each corner sets both units before its glVertex3f; a unit left out would reuse the
        // coordinate of the previous corner. The corner order is that of the single-texture quad,
        // and each unit has its own range, so the two textures can be scaled differently.
        glMultiTexCoord2fARB(GL_TEXTURE0_ARB, avMinTexCoord0.x, avMinTexCoord0.y);
        glMultiTexCoord2fARB(GL_TEXTURE1_ARB, avMinTexCoord1.x, avMinTexCoord1.y);
        glVertex3f(avPos.x, avPos.y, avPos.z);
        glMultiTexCoord2fARB(GL_TEXTURE0_ARB, avMaxTexCoord0.x, avMinTexCoord0.y);
        glMultiTexCoord2fARB(GL_TEXTURE1_ARB, avMaxTexCoord1.x, avMinTexCoord1.y);
        glVertex3f(avPos.x + avSize.x, avPos.y, avPos.z);
        glMultiTexCoord2fARB(GL_TEXTURE0_ARB, avMaxTexCoord0.x, avMaxTexCoord0.y);
        glMultiTexCoord2fARB(GL_TEXTURE1_ARB, avMaxTexCoord1.x, avMaxTexCoord1.y);
        glVertex3f(avPos.x + avSize.x, avPos.y + avSize.y, avPos.z);
        glMultiTexCoord2fARB(GL_TEXTURE0_ARB, avMinTexCoord0.x, avMaxTexCoord0.y);
        glMultiTexCoord2fARB(GL_TEXTURE1_ARB, avMinTexCoord1.x, avMaxTexCoord1.y);
        glVertex3f(avPos.x, avPos.y + avSize.y, avPos.z);
        glEnd();
    }

    //------------------------------------------------------------------
    // Debug shapes

    void cLowLevelGraphicsSDL::DrawLine(const cVector3f& avBegin, const cVector3f& avEnd,
                                        cColor aCol)
    {
        // Texturing, blending and depth testing are left as the caller has them, so a texture
        // still enabled affects the line's colour.
        SetColor(aCol);
        glBegin(GL_LINES);
        glVertex3f(avBegin.x, avBegin.y, avBegin.z);
        glVertex3f(avEnd.x, avEnd.y, avEnd.z);
        glEnd();
    }

    void cLowLevelGraphicsSDL::DrawBoxMinMax(const cVector3f& avMin, const cVector3f& avMax,
                                             cColor aCol)
    {
        SetColor(aCol);
        glBegin(GL_LINES);
        // The four edges along x, then along y, then along z.
        const float vY[2] = {avMin.y, avMax.y};
        const float vZ[2] = {avMin.z, avMax.z};
        const float vX[2] = {avMin.x, avMax.x};
        // Two values of one axis times two of another give the four edges along the third; the
        // three loops together send 12 edges as 24 vertices. Swapped min and max values still draw
        // the same box.
        for (float fY : vY)
            for (float fZ : vZ)
            {
                glVertex3f(avMin.x, fY, fZ);
                glVertex3f(avMax.x, fY, fZ);
            }
        for (float fX : vX)
            for (float fZ : vZ)
            {
                glVertex3f(fX, avMin.y, fZ);
                glVertex3f(fX, avMax.y, fZ);
            }
        for (float fX : vX)
            for (float fY : vY)
            {
                glVertex3f(fX, fY, avMin.z);
                glVertex3f(fX, fY, avMax.z);
            }
        glEnd();
    }

    // Three circles of 32 segments around the centre, one per axis, each in its own colour.
    static void DrawSphereCircles(const cVector3f& avPos, float afRadius, const cColor& aColX,
                                  const cColor& aColY, const cColor& aColZ)
    {
        // The count and the step belong together: 32 x 0.19634955 is one full turn. Changing only
        // one of them leaves a gap or draws part of the circle twice.
        const int lSegments = 32;
        const float fStep = 0.19634955f; // 2 pi / 32
        const float x = avPos.x, y = avPos.y, z = avPos.z, r = afRadius;

        glBegin(GL_LINES);
        glColor4f(aColX.r, aColX.g, aColX.b, aColX.a);
        float fA = 0;
        // Each segment sends both its ends, as GL_LINES does not join them; a circle takes 64
        // vertices. This one keeps x fixed: with radius 2 around the origin its first segment runs
        // from (0, 0, 2) to about (0, 0.39, 1.96).
        for (int i = 0; i < lSegments; ++i, fA += fStep)
        {
            glVertex3f(x, y + std::sin(fA) * r, z + std::cos(fA) * r);
            glVertex3f(x, y + std::sin(fA + fStep) * r, z + std::cos(fA + fStep) * r);
        }
        // Colour may change between glBegin and glEnd, so the three circles share one primitive.
        // The angle starts again at 0 for each circle, which also keeps rounding errors from
        // adding up across them.
        glColor4f(aColY.r, aColY.g, aColY.b, aColY.a);
        fA = 0;
        for (int i = 0; i < lSegments; ++i, fA += fStep)
        {
            glVertex3f(x + std::cos(fA) * r, y, z + std::sin(fA) * r);
            glVertex3f(x + std::cos(fA + fStep) * r, y, z + std::sin(fA + fStep) * r);
        }
        glColor4f(aColZ.r, aColZ.g, aColZ.b, aColZ.a);
        fA = 0;
        for (int i = 0; i < lSegments; ++i, fA += fStep)
        {
            glVertex3f(x + std::cos(fA) * r, y + std::sin(fA) * r, z);
            glVertex3f(x + std::cos(fA + fStep) * r, y + std::sin(fA + fStep) * r, z);
        }
        glEnd();
    }

    void cLowLevelGraphicsSDL::DrawSphere(const cVector3f& avPos, float afRadius, cColor aCol)
    {
        SetColor(aCol);
        // All three circles get the same colour. Unlike the three-colour overload, this one does
        // not touch texture or blending.
        DrawSphereCircles(avPos, afRadius, aCol, aCol, aCol);
    }

    void cLowLevelGraphicsSDL::DrawSphere(const cVector3f& avPos, float afRadius, cColor aColX,
                                          cColor aColY, cColor aColZ)
    {
        // Texture and blending are turned off so that the axis colours show unmixed. Neither is
        // put back, so a caller that needs them has to set them again.
        SetTexture(0, nullptr);
        SetBlendActive(false);
        DrawSphereCircles(avPos, afRadius, aColX, aColY, aColZ);
    }

    void cLowLevelGraphicsSDL::DrawLineQuad(const cRect2f& aRect, float afZ, cColor aCol)
    {
        SetColor(aCol);
        // A strip does not close by itself, so the first corner is sent again: five points make
        // the four edges.
        glBegin(GL_LINE_STRIP);
        glVertex3f(aRect.x, aRect.y, afZ);
        glVertex3f(aRect.x + aRect.w, aRect.y, afZ);
        glVertex3f(aRect.x + aRect.w, aRect.y + aRect.h, afZ);
        glVertex3f(aRect.x, aRect.y + aRect.h, afZ);
        glVertex3f(aRect.x, aRect.y, afZ);
        glEnd();
    }

    void cLowLevelGraphicsSDL::DrawLineQuad(const cVector3f& avPos, const cVector2f& avSize,
                                            cColor aCol)
    {
        // The z of avPos becomes the depth of the whole outline.
        DrawLineQuad(cRect2f(avPos.x, avPos.y, avSize.x, avSize.y), avPos.z, aCol);
    }
} // namespace vyr
