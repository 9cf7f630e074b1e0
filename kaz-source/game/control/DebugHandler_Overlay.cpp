// cKazDebugHandler: the debug handler's drawing: the text overlays over the game view, the wire
// frame of the inspected mesh and the physics world in the solid pass, and the pick that finds the
// mesh under the crosshair.
#include <algorithm>

#include "control/DebugCalls.h"
#include "control/DebugHandler.h"
#include "core/KazBase.h"
#include "engine/Engine.h"
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Material.h"
#include "graphics/MaterialType.h"
#include "graphics/Renderable.h"
#include "graphics/Renderer.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "gui/GuiSet.h"
#include "math/BoundingVolume.h"
#include "math/Math.h"
#include "physics/PhysicsWorld.h"
#include "scene/Entity3D.h"
#include "scene/RenderableContainer.h"
#include "scene/World.h"
#include "sound/MusicHandler.h"
#include "sound/Sound.h"
#include "sound/SoundChannel.h"
#include "sound/SoundData.h"
#include "sound/SoundHandler.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const cVector2f kFontSize(14, 14);
    const cColor kWhite(1, 1, 1, 1);
    const float kPickLength = 15;

    const wchar_t* const kPixelFormatNames[] = {L"Unknown",
                                                L"Alpha",
                                                L"Luminance",
                                                L"LuminanceALpha",
                                                L"RGB",
                                                L"RGBA",
                                                L"BGR",
                                                L"BGRA",
                                                L"DXT1",
                                                L"DXT2",
                                                L"DXT3",
                                                L"DXT4",
                                                L"DXT5",
                                                L"Depth16",
                                                L"Depth24",
                                                L"Depth32",
                                                L"Alpha16",
                                                L"Luminance16",
                                                L"LuminanceAlpha16",
                                                L"RGB16",
                                                L"RGBA16",
                                                L"Alpha32",
                                                L"Luminance32",
                                                L"LuminanceAlpha32",
                                                L"RGB32",
                                                L"RGBA32"};

    cSoundHandler* Sounds()
    {
        return gpBase->mpEngine->GetSound()->GetSoundHandler();
    }
} // namespace

const wchar_t* KazDebugPixelFormatName(int alFormat)
{
    const int lCount = static_cast<int>(sizeof(kPixelFormatNames) / sizeof(kPixelFormatNames[0]));
    return alFormat >= 0 && alFormat < lCount ? kPixelFormatNames[alFormat] : L"Unknown";
}

//------------------------------------------------------------------
// Text overlays

void cKazDebugHandler::OnDraw(float)
{
    cGuiSet* pSet = gpBase->mpGameDebugSet;
    iFontData* pFont = gpBase->mpDefaultFont;
    if (pSet == nullptr || pFont == nullptr || gpBase->mpEngine == nullptr)
        return;

    float fY = 5;
    if (mbShowFPS)
    {
        pSet->DrawFont(pFont, cVector3f(5, 5, 10), kFontSize, kWhite,
                       L"FrameTime: %.1fms FPS: %.1f\n", gpBase->mpEngine->GetAvgFrameTimeInMS(),
                       gpBase->mpEngine->GetFPS());
        fY = 18;
    }

    if (mbShowDebugMessages && !mlstMessages.empty())
    {
        const float fHeight =
            gpBase->mpEngine->GetGraphics()->GetLowLevel()->GetScreenSizeFloat().y;
        float fMessageY = fHeight - 40;
        for (const cKazDebugMessage& message : mlstMessages)
        {
            pSet->DrawFont(message.msText, pFont, cVector3f(5, fMessageY, 10), kFontSize, kWhite,
                           eFontAlign_Left, eGuiMaterial_FontNormal);
            fMessageY -= 17;
        }
    }

    if (mbShowPlayerInfo)
        fY = KazDebugDrawPlayerInfo(pSet, pFont, fY);
    if (mbShowEntityInfo)
        fY = KazDebugDrawEntityInfo(pSet, pFont, fY);
    if (mbShowSoundPlaying)
        fY = DrawSounds(fY);
    if (mbInspectionMode && mpInspectionMeshEntity)
        DrawInspection(fY);
}

float cKazDebugHandler::DrawSounds(float afY)
{
    cGuiSet* pSet = gpBase->mpGameDebugSet;
    iFontData* pFont = gpBase->mpDefaultFont;
    float fY = afY;

    cMusicEntry* pSong = gpBase->mpEngine->GetSound()->GetMusicHandler()->GetCurrentSong();
    if (pSong && pSong->mpStream)
    {
        iSoundChannel* pChannel = pSong->mpStream;
        const tWString sName =
            cString::To16Char(pChannel->GetData() ? pChannel->GetData()->GetName() : "");
        pSet->DrawFont(pFont, cVector3f(5, fY + 5, 10), kFontSize, kWhite,
                       L"Music: '%ls' vol: %.2f playing: %d prio: %d elapsed: %.2f total time: "
                       L"%.2f %ls",
                       sName.c_str(), pChannel->GetVolume(), pChannel->IsPlaying() ? 1 : 0,
                       pChannel->GetPriority(), pChannel->GetElapsedTime(),
                       pChannel->GetTotalTime(),
                       pChannel->IsBufferUnderrun() ? L"*BUFFER UNDERRUN!!*" : L"");
        fY += 20;
    }

    tSoundEntryList* pEntries = Sounds()->GetEntryList();
    pSet->DrawFont(pFont, cVector3f(5, fY, 10), kFontSize, kWhite, L"Num of sounds: %d",
                   static_cast<int>(pEntries->size()));
    fY += 15;

    int lCol = 0;
    int lRow = 0;
    for (cSoundEntry* pEntry : *pEntries)
    {
        iSoundChannel* pChannel = pEntry->GetChannel();
        if (pChannel == nullptr)
            continue;
        iSoundData* pData = pChannel->GetData();
        const tWString sName = cString::To16Char(pData ? pData->GetName() : "");
        pSet->DrawFont(pFont, cVector3f(250.0f * lCol, fY + 15.0f * lRow, 10), kFontSize, kWhite,
                       L"%ls%ls%ls(%.2f)(%d) (%.2f/%.2f)", sName.c_str(),
                       pData && pData->IsStream() ? L"*st*" : L"",
                       pChannel->IsBufferUnderrun() ? L"BUFFER UNDERRUN!!" : L"",
                       pChannel->GetVolume(), pChannel->GetPriority(), pChannel->GetElapsedTime(),
                       pChannel->GetTotalTime());
        if (++lCol == 3)
        {
            lCol = 0;
            ++lRow;
        }
    }
    // The row the next entry would take, counting a started row.
    if (!pEntries->empty())
        fY += 15.0f * (lCol == 0 ? lRow : lRow + 1);
    return fY;
}

void cKazDebugHandler::DrawInspection(float afY)
{
    cGuiSet* pSet = gpBase->mpGameDebugSet;
    iFontData* pFont = gpBase->mpDefaultFont;
    float fY = afY;
    auto Line = [&](const tWString& asText)
    {
        pSet->DrawFont(pFont, cVector3f(5, fY, 10), kFontSize, kWhite, L"%ls", asText.c_str());
        fY += 15;
    };
    Line(L"EntityName: '" + cString::To16Char(mpInspectionMeshEntity->GetName()) + L"'");
    cMaterial* pMaterial = mpInspectionMeshEntity->GetMaterial();
    if (pMaterial == nullptr)
        return;
    Line(L"MaterialFile: '" + pMaterial->GetFullPath() + L"'");
    Line(L"---------------------");
    for (int i = 0; i < eMaterialTexture_LastEnum && i < 10; ++i)
    {
        iTexture* pTexture = pMaterial->GetTexture(static_cast<eMaterialTexture>(i));
        if (pTexture == nullptr)
            continue;
        pSet->DrawFont(pFont, cVector3f(5, fY, 10), kFontSize, kWhite,
                       L" %d size: %d x %d x %d mem: %.2fmb type: %ls file: '%ls'", i,
                       pTexture->GetWidth(), pTexture->GetHeight(), pTexture->GetDepth(),
                       pTexture->GetMemorySize() / (1024.0f * 1024.0f),
                       KazDebugPixelFormatName(static_cast<int>(pTexture->GetPixelFormat())),
                       pTexture->GetFullPath().c_str());
        fY += 15;
    }
}

//------------------------------------------------------------------
// Solid pass

void cKazDebugHandler::RenderSolid(cRendererCallbackFunctions* apFunctions)
{
    iLowLevelGraphics* pGfx = apFunctions ? apFunctions->GetLowLevelGraphics() : nullptr;
    if (pGfx == nullptr)
        return;

    if (mbInspectionMode && mpInspectionMeshEntity)
    {
        iVertexBuffer* pBuffer = mpInspectionMeshEntity->GetVertexBuffer();
        const float* pPos =
            pBuffer ? pBuffer->GetFloatArray(eVertexBufferElement_Position) : nullptr;
        if (pPos)
        {
            pGfx->SetBlendActive(false);
            pGfx->SetDepthTestActive(true);
            pGfx->SetDepthWriteActive(false);
            const cMatrixf& mtxWorld = mpInspectionMeshEntity->GetWorldMatrix();
            const int lStride = pBuffer->GetElementNum(eVertexBufferElement_Position);
            const int lVertices = pBuffer->GetVertexNum();
            const unsigned int* pIndices = pBuffer->GetIndices();
            auto Corner = [&](unsigned int alIndex)
            {
                const float* pV = pPos + static_cast<size_t>(alIndex) * lStride;
                return cMath::MatrixMul(mtxWorld, cVector3f(pV[0], pV[1], pV[2]));
            };
            for (int i = 0; pIndices && i + 2 < pBuffer->GetIndexNum(); i += 3)
            {
                const unsigned int a = pIndices[i], b = pIndices[i + 1], c = pIndices[i + 2];
                if (lStride < 3 || (int)a >= lVertices || (int)b >= lVertices ||
                    (int)c >= lVertices)
                    continue;
                const cVector3f vA = Corner(a), vB = Corner(b), vC = Corner(c);
                pGfx->DrawLine(vA, vB, kWhite);
                pGfx->DrawLine(vB, vC, kWhite);
                pGfx->DrawLine(vC, vA, kWhite);
            }
        }
    }

    if (mbDrawPhysics)
    {
        cWorld* pWorld = KazDebugCurrentWorld();
        if (pWorld && pWorld->GetPhysicsWorld())
            pWorld->GetPhysicsWorld()->RenderDebugGeometry(pGfx, cColor(0.5f, 0.5f, 0.5f, 1));
    }
}

//------------------------------------------------------------------
// Inspection pick

void cKazDebugHandler::UpdateInspectionMeshEntity(float)
{
    if (!mbInspectionMode)
        return;
    cVector3f vForward;
    cWorld* pWorld = KazDebugCurrentWorld();
    if (pWorld == nullptr || !KazDebugPlayerCameraRay(mvPickStart, vForward))
        return;
    mvPickEnd = mvPickStart + vForward * kPickLength;
    mvPickMin =
        cVector3f(std::min(mvPickStart.x, mvPickEnd.x), std::min(mvPickStart.y, mvPickEnd.y),
                  std::min(mvPickStart.z, mvPickEnd.z));
    mvPickMax =
        cVector3f(std::max(mvPickStart.x, mvPickEnd.x), std::max(mvPickStart.y, mvPickEnd.y),
                  std::max(mvPickStart.z, mvPickEnd.z));
    mfMinT = 9999;
    mpInspectionMeshEntity = nullptr;

    for (eWorldContainerType type : {eWorldContainerType_Dynamic, eWorldContainerType_Static})
    {
        iRenderableContainer* pContainer = pWorld->GetRenderableContainer(type);
        if (pContainer == nullptr)
            continue;
        pContainer->UpdateBeforeRendering();
        IterateRenderableNode(pContainer->GetRoot());
    }
}

void cKazDebugHandler::IterateRenderableNode(iRenderableContainerNode* apNode)
{
    apNode->UpdateBeforeUse();
    if (apNode->GetParent())
    {
        if (!cMath::CheckAABBIntersection(apNode->GetMin(), apNode->GetMax(), mvPickMin, mvPickMax))
            return;
        if (!cMath::CheckPointInAABBIntersection(mvPickStart, apNode->GetMin(), apNode->GetMax()))
        {
            float fT = 0;
            cVector3f vHit;
            if (!cMath::CheckAABBLineIntersection(apNode->GetMin(), apNode->GetMax(), mvPickStart,
                                                  mvPickEnd, &vHit, &fT) ||
                fT > mfMinT)
                return;
        }
    }
    for (iRenderable* pObject : *apNode->GetObjectList())
        if (pObject->GetRenderType() == eRenderableType_SubMesh)
            CheckLineObjectIntersection(pObject);
    for (iRenderableContainerNode* pChild : *apNode->GetChildNodeList())
        IterateRenderableNode(pChild);
}

void cKazDebugHandler::CheckLineObjectIntersection(iRenderable* apObject)
{
    cBoundingVolume* pBV = apObject->GetBoundingVolume();
    if (!cMath::CheckAABBIntersection(pBV->GetMin(), pBV->GetMax(), mvPickMin, mvPickMax))
        return;
    float fT = 0;
    cVector3f vHit;
    if (!cMath::CheckPointInAABBIntersection(mvPickStart, pBV->GetMin(), pBV->GetMax()))
    {
        if (!cMath::CheckAABBLineIntersection(pBV->GetMin(), pBV->GetMax(), mvPickStart, mvPickEnd,
                                              &vHit, &fT) ||
            fT > mfMinT)
            return;
    }
    iVertexBuffer* pBuffer = apObject->GetVertexBuffer();
    if (pBuffer == nullptr)
        return;
    const cMatrixf mtxInvWorld = cMath::MatrixInverse(apObject->GetWorldMatrix());
    if (!cMath::CheckLineTriVertexBufferIntersection(mvPickStart, mvPickEnd, mtxInvWorld, pBuffer,
                                                     &vHit, &fT, nullptr, true) ||
        fT > mfMinT)
        return;
    mfMinT = fT;
    mpInspectionMeshEntity = apObject;
}
