/*
 * Draws a beam as a textured strip between two entities: the cBeam itself at the start and a
 * cBeamEnd it owns. Moving the end marks the beam as moved through cBeamEnd_UpdateCallback;
 * UpdateGraphicsForFrame then rebuilds the corners and caches the axis and the middle.
 * GetModelMatrix uses those two to turn the strip around its axis towards the viewer, so it has to
 * run after UpdateGraphicsForFrame. Colours take a separate way: WriteColor puts the start colour
 * in corners 0 and 1 and the end colour in 2 and 3. LoadXMLProperties reads these settings from a
 * file and applies them through the setters.
 */
#include "scene/Beam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <tinyxml.h>

#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/VertexBuffer.h"
#include "math/BoundingVolume.h"
#include "math/Frustum.h"
#include "math/Math.h"
#include "resources/FileSearcher.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "scene/SceneQuad.h"
#include "system/LowLevelSystem.h"
#include "system/Platform.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    namespace
    {
        // Larger magnitudes are a broken file; within them sizes and colours times alpha stay
        // finite in the vertex data.
        const float kMaxFileValue = 1e6f;

        bool Usable(float afX)
        {
            return std::isfinite(afX) && std::fabs(afX) <= kMaxFileValue;
        }

        bool Usable(const cVector2f& avX)
        {
            return Usable(avX.x) && Usable(avX.y);
        }

        bool Usable(const cColor& aX)
        {
            return Usable(aX.r) && Usable(aX.g) && Usable(aX.b) && Usable(aX.a);
        }

        // ReadUsable picks these by the type of its default, so a further type needs both a Parse
        // and a Usable overload.
        cVector2f Parse(const char* apText, const cVector2f& avDefault)
        {
            return cString::ToVector2f(apText, avDefault);
        }

        cColor Parse(const char* apText, const cColor& aDefault)
        {
            return cString::ToColor(apText, aDefault);
        }

        // The attribute, or the default with a warning when its numbers are not usable.
        template <class T>
        T ReadUsable(TiXmlElement* apElement, const char* apName, const T& aDefault,
                     const tString& asFile)
        {
            const char* pText = apElement->Attribute(apName);
            const T value = Parse(pText, aDefault);
            // One bad component rejects the whole value: a size of "2 5000000" gives the default
            // for both numbers.
            if (Usable(value))
                return value;
            Warning("Beam file '%s': %s '%.64s' is not usable, using the default\n", asFile.c_str(),
                    apName, pText != nullptr ? pText : "");
            return aDefault;
        }
    } // namespace

    //------------------------------------------------------------------
    // End

    cBeamEnd::cBeamEnd(const tString& asName, cBeam* apBeam)
        : iEntity3D(asName), mColor(1, 1, 1, 1), mpBeam(apBeam)
    {
    }

    cBeamEnd::~cBeamEnd() = default;

    void cBeamEnd::SetColor(const cColor& aColor)
    {
        if (mColor == aColor)
            return;
        mColor = aColor;
        if (mpBeam != nullptr)
            mpBeam->WriteColor(2, mColor);
    }

    void cBeamEnd_UpdateCallback::OnTransformUpdate(iEntity3D* apEntity)
    {
        // Marking the beam may bring another call here; it returns at once instead of going round
        // for ever.
        if (mbBusy)
            return;
        cBeam* pBeam = static_cast<cBeamEnd*>(apEntity)->GetBeam();
        if (pBeam == nullptr)
            return;
        mbBusy = true;
        // The beam itself has not moved, but its box and corners depend on the end, so it is
        // marked as if it had.
        pBeam->SetTransformUpdated(true);
        mbBusy = false;
    }

    //------------------------------------------------------------------
    // Beam

    cBeam::cBeam(const tString& asName, cResources* apResources, cGraphics* apGraphics)
        : iRenderable(asName), mvSize(1, 1), mbTileHeight(true), mbMultiplyAlphaWithColor(false),
          mColor(1, 1, 1, 1), mvAxis(0, 1, 0), mvMidPosition(0, 0, 0), mlLastTransformCount(-1),
          mpEnd(nullptr), m_mtxModel(cMatrixf::Identity), mpMaterial(nullptr), mpVtxBuffer(nullptr),
          mpMaterialManager(apResources != nullptr ? apResources->GetMaterialManager() : nullptr),
          mpFileSearcher(apResources != nullptr ? apResources->GetFileSearcher() : nullptr),
          mpLowLevelGraphics(apGraphics != nullptr ? apGraphics->GetLowLevel() : nullptr)
    {
        // The end gets this pointer while the beam is still being built, so its constructor may
        // only store it.
        mpEnd = new cBeamEnd(asName + "_end", this);
        mpEnd->AddCallback(&mEndCallback);

        mBoundingVolume.SetSize(cVector3f(1, 1, 1));
        // The box spans both ends; GetBoundingVolume keeps it in world space itself.
        mbApplyTransformToBV = false;

        // v is 1 on the start side (corners 0 and 1); the ends rewrite it as they move.
        mpVtxBuffer =
            CreateSceneQuadBuffer(mpLowLevelGraphics, mvSize, true, {0, 1, 2, 2, 3, 0}, 6);
    }

    cBeam::~cBeam()
    {
        // Deleted here, while mEndCallback, the member it was given, is still alive.
        delete mpEnd;
        // Destroy gives back the beam's one use of the material; others may still hold it.
        if (mpMaterial != nullptr && mpMaterialManager != nullptr)
            mpMaterialManager->Destroy(mpMaterial);
        delete mpVtxBuffer;
    }

    //------------------------------------------------------------------

    cBoundingVolume* cBeam::GetBoundingVolume()
    {
        if (mbUpdateBoundingVolume)
        {
            const cVector3f vStart = GetWorldPosition();
            const cVector3f vEnd = mpEnd->GetWorldPosition();
            // The full width is added on every side, though the strip reaches only half of it from
            // the axis, so the box holds whichever way the strip is turned. Start (0, 0, 0), end
            // (0, 10, 0) and width 1 give (-1, -1, -1) to (1, 11, 1).
            const float fWidth = mvSize.x;
            const cVector3f vMin(std::min(vStart.x, vEnd.x) - fWidth,
                                 std::min(vStart.y, vEnd.y) - fWidth,
                                 std::min(vStart.z, vEnd.z) - fWidth);
            const cVector3f vMax(std::max(vStart.x, vEnd.x) + fWidth,
                                 std::max(vStart.y, vEnd.y) + fWidth,
                                 std::max(vStart.z, vEnd.z) + fWidth);
            mBoundingVolume.SetLocalMinMax(vMin, vMax);
            mbUpdateBoundingVolume = false;
        }
        return &mBoundingVolume;
    }

    cMatrixf* cBeam::GetModelMatrix(cFrustum* apFrustum)
    {
        if (apFrustum == nullptr)
            return &GetWorldMatrix();

        // Measured from the start, yet good for the whole beam: the cross product with the axis
        // has the same direction from any point on it. With axis (0, 1, 0) and the viewer along
        // (0, 0, 1), right is (1, 0, 0) and forward (0, 0, 1).
        cVector3f vCamDir = apFrustum->GetOrigin() - GetWorldPosition();
        vCamDir.Normalize();

        // Looking straight along the axis leaves no right vector; the matrix then has a zero
        // column and the strip no area, which is what the viewer would see anyway.
        const cVector3f vUp = mvAxis;
        cVector3f vRight = cMath::Vector3Cross(vUp, vCamDir);
        vRight.Normalize();
        // Two unit vectors at right angles give a unit vector, so this one needs no Normalize.
        const cVector3f vForward = cMath::Vector3Cross(vRight, vUp);

        m_mtxModel = GetWorldMatrix();
        SetSceneMatrixColumn(m_mtxModel, 0, vRight);
        SetSceneMatrixColumn(m_mtxModel, 1, vUp);
        SetSceneMatrixColumn(m_mtxModel, 2, vForward);
        m_mtxModel.SetTranslation(mvMidPosition);
        // Points into the beam: the next call with a frustum overwrites it.
        return &m_mtxModel;
    }

    void cBeam::UpdateGraphicsForFrame(float afFrameTime)
    {
        (void)afFrameTime;
        // SetSize and SetTileHeight mark the transform as updated too, so that this check lets
        // their changes through though nothing moved.
        if (GetTransformUpdateCount() == mlLastTransformCount)
            return;
        mlLastTransformCount = GetTransformUpdateCount();

        const cVector3f vStart = GetWorldPosition();
        cVector3f vAxis = mpEnd->GetWorldPosition() - vStart;
        mvMidPosition = vStart + vAxis * 0.5f;
        // Taken before Normalize, which changes vAxis in place.
        const float fLength = vAxis.Length();
        vAxis.Normalize();
        mvAxis = vAxis;

        if (mpVtxBuffer == nullptr)
            return;
        float* pPos = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Position);
        float* pTex = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Texture0);
        if (pPos == nullptr || pTex == nullptr)
            return;

        // A repeat length of 0 would put the end side at infinity (or NaN for a zero-length
        // beam); such a beam shows its texture once over the whole length instead.
        float fEndV = 0;
        if (mbTileHeight)
        {
            fEndV = -fLength / mvSize.y;
            if (!std::isfinite(fEndV))
                fEndV = 0;
        }

        const float fHalfW = mvSize.x * 0.5f;
        const float fHalfL = fLength * 0.5f;
        for (int i = 0; i < kSceneQuadCornerNum; ++i)
        {
            // Corners 0 and 1 are the start side, 2 and 3 the end side.
            const bool bStartSide = i < 2;
            // Corners lie around the strip's own middle, as GetModelMatrix moves it to
            // mvMidPosition. Width 1 and length 6 give x of -0.5 or 0.5 and y of -3 or 3.
            pPos[i * 4 + 0] = kSceneQuadCornerSign[i][0] * fHalfW;
            pPos[i * 4 + 1] = kSceneQuadCornerSign[i][1] * fHalfL;
            pPos[i * 4 + 2] = 0;

            // Texture coordinates take three floats per corner and positions four; the last of
            // each is left as it was created.
            pTex[i * 3 + 0] = kSceneQuadCornerSign[i][0] > 0 ? 1.0f : 0.0f;
            pTex[i * 3 + 1] = bStartSide ? 1.0f : fEndV;
        }
        mpVtxBuffer->UpdateData(eVertexElementFlag_Position | eVertexElementFlag_Texture0, false);
    }

    bool cBeam::IsVisible()
    {
        // One channel above 0 is enough to go on; alpha is not looked at.
        if (mColor.r <= 0 && mColor.g <= 0 && mColor.b <= 0)
            return false;
        return GetVisible();
    }

    //------------------------------------------------------------------

    void cBeam::SetSize(const cVector2f& avSize)
    {
        // x is the width and y the length for repeating the texture, not the length of the beam,
        // which comes from its two ends.
        mvSize = avSize;
        mBoundingVolume.SetSize(cVector3f(mvSize.x, mvSize.y, mvSize.x));
        SetTransformUpdated(true);
    }

    void cBeam::SetTileHeight(bool abX)
    {
        if (mbTileHeight == abX)
            return;
        mbTileHeight = abX;
        SetTransformUpdated(true);
    }

    void cBeam::SetColor(const cColor& aColor)
    {
        if (mColor == aColor)
            return;
        // The member keeps the colour as given; multiplying by alpha happens only in the vertex
        // data.
        mColor = aColor;
        WriteColor(0, mColor);
    }

    // Takes over the caller's use of the material and gives back the one held so far. The same
    // pointer again changes nothing, so a caller with an extra use of it must give that back
    // itself, as LoadXMLProperties does.
    void cBeam::SetMaterial(cMaterial* apMaterial)
    {
        if (apMaterial == mpMaterial)
            return;
        if (mpMaterial != nullptr && mpMaterialManager != nullptr)
            mpMaterialManager->Destroy(mpMaterial);
        mpMaterial = apMaterial;
    }

    void cBeam::WriteColor(int alFirst, const cColor& aColor)
    {
        if (mpVtxBuffer == nullptr)
            return;
        float* pColors = mpVtxBuffer->GetFloatArray(eVertexBufferElement_Color0);
        if (pColors == nullptr)
            return;
        // With the flag on, (1, 0.5, 0, 0.5) is written as (0.5, 0.25, 0, 0.5): the alpha itself
        // stays.
        const cColor col =
            mbMultiplyAlphaWithColor
                ? cColor(aColor.r * aColor.a, aColor.g * aColor.a, aColor.b * aColor.a, aColor.a)
                : aColor;
        for (int i = alFirst; i < alFirst + 2; ++i)
        {
            pColors[i * 4 + 0] = col.r;
            pColors[i * 4 + 1] = col.g;
            pColors[i * 4 + 2] = col.b;
            pColors[i * 4 + 3] = col.a;
        }
        mpVtxBuffer->UpdateData(eVertexElementFlag_Color0, false);
    }

    //------------------------------------------------------------------

    bool cBeam::LoadXMLProperties(const tString& asFile)
    {
        msFile = asFile;

        const tString sFile = cString::SetFileExt(asFile, "beam");
        tWString sPath;
        if (mpFileSearcher != nullptr)
            sPath = mpFileSearcher->GetFilePath(sFile);
        // Without a file searcher the path stays empty and ends here too.
        if (sPath.empty())
        {
            Error("Couldn't find file '%s'\n", sFile.c_str());
            return false;
        }

        TiXmlDocument doc;
        const eXmlFileResult result = cXmlFile::Load(sPath, doc);
        if (result == eXmlFileResult::NotOpened)
            return false;
        if (result == eXmlFileResult::TooDeep)
        {
            Error("Couldn't load file '%s': its elements nest too deeply\n", sFile.c_str());
            return false;
        }
        if (result != eXmlFileResult::Loaded)
        {
            Error("Couldn't load file '%s'\n", sFile.c_str());
            return false;
        }

        TiXmlElement* pRoot = doc.RootElement();
        TiXmlElement* pMain = pRoot != nullptr ? pRoot->FirstChildElement("MAIN") : nullptr;
        if (pMain == nullptr)
        {
            Error("Cannot find main element in %s\n", sFile.c_str());
            return false;
        }

        // The values are read before the first setter runs, so the returns above leave the look of
        // the beam as it was.
        const tString sMaterial = cString::ToString(pMain->Attribute("Material"), "");
        const cVector2f vSize = ReadUsable(pMain, "Size", cVector2f(1, 1), sFile);
        const bool bTileHeight = cString::ToBool(pMain->Attribute("TileHeight"), true);
        const bool bMulAlpha = cString::ToBool(pMain->Attribute("MultiplyAlphaWithColor"), false);
        const cColor startColor = ReadUsable(pMain, "StartColor", cColor(1, 1, 1, 1), sFile);
        const cColor endColor = ReadUsable(pMain, "EndColor", cColor(1, 1, 1, 1), sFile);

        SetSize(vSize);
        SetTileHeight(bTileHeight);
        // Set before the colours, as WriteColor reads the flag while writing them.
        SetMultiplyAlphaWithColor(bMulAlpha);
        SetColor(startColor);
        mpEnd->SetColor(endColor);

        cMaterial* pMaterial =
            mpMaterialManager != nullptr ? mpMaterialManager->CreateMaterial(sMaterial) : nullptr;
        // A failure here comes after the setters: size and colours are already the new ones, and
        // the material held so far stays.
        if (pMaterial == nullptr)
        {
            Error("Couldn't load material '%s' in Beam file '%s'\n", sMaterial.c_str(),
                  sFile.c_str());
            return false;
        }
        // Reading the file again hands out the material held already, with one more user.
        if (pMaterial == mpMaterial)
            mpMaterialManager->Destroy(pMaterial);
        else
            SetMaterial(pMaterial);
        return true;
    }
} // namespace vyr
