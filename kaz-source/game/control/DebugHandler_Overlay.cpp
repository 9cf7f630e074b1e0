// cKazDebugHandler: the debug handler's drawing: the text overlays over the game view, the wire
// frame of the inspected mesh and the physics world in the solid pass, and the pick that finds the
// mesh under the crosshair.
#include <algorithm>
#include <cmath>
#include <cstdio>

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
#include "map/Entity.h"
#include "map/Map.h"
#include "math/Math.h"
#include "physics/CharacterBody.h"
#include "physics/PhysicsWorld.h"
#include "player/MoveState_Normal.h"
#include "player/Player.h"
#include "player/PlayerHands.h"
#include "player/PlayerHelper_LightLevel.h"
#include "player/PlayerHelper_Sanity.h"
#include "player/PlayerState.h"
#include "scene/AnimationState.h"
#include "scene/Entity3D.h"
#include "scene/MeshEntity.h"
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
    // Reach of the inspection pick in world units; meshes farther from the camera are not found.
    const float kPickLength = 15;

    // Indexed by the number of the pixel format, so the order must follow the engine's enum: a
    // name put in or left out shifts all those after it.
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

    // Text longer than the buffer is cut at 127 characters, not written past its end.
    tWString VecText(const cVector3f& avVec)
    {
        char sBuffer[128];
        snprintf(sBuffer, sizeof(sBuffer), "%f : %f : %f", avVec.x, avVec.y, avVec.z);
        return cString::To16Char(sBuffer);
    }

    // Follows the engine pointer without a test; DrawSounds calls it after OnDraw has made sure
    // there is an engine.
    cSoundHandler* Sounds()
    {
        return gpBase->mpEngine->GetSound()->GetSoundHandler();
    }
} // namespace

// Numbers outside the table, negative ones included, give "Unknown". For example 8 gives "DXT1",
// while 26 is one past the last entry. The count is taken from the table itself and follows its
// size.
const wchar_t* KazDebugPixelFormatName(int alFormat)
{
    const int lCount = static_cast<int>(sizeof(kPixelFormatNames) / sizeof(kPixelFormatNames[0]));
    return alFormat >= 0 && alFormat < lCount ? kPixelFormatNames[alFormat] : L"Unknown";
}

//------------------------------------------------------------------
// Text overlays

void cKazDebugHandler::OnDraw(float)
{
    // This test also covers the Draw methods called below, which use the set, the font and the
    // engine without testing them again.
    cGuiSet* pSet = gpBase->mpGameDebugSet;
    iFontData* pFont = gpBase->mpDefaultFont;
    if (pSet == nullptr || pFont == nullptr || gpBase->mpEngine == nullptr)
        return;

    // The next free y. It is handed through the overlays in turn: each one starts where the one
    // before ended and returns its own end, so a switched-off overlay leaves no gap.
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
        // Messages stack upwards from the bottom edge, the first in the list lowest: with a height
        // of 720 they stand at 680, 663, 646 and so on. They do not touch fY, because the other
        // overlays grow down from the top.
        float fMessageY = fHeight - 40;
        for (const cKazDebugMessage& message : mlstMessages)
        {
            pSet->DrawFont(message.msText, pFont, cVector3f(5, fMessageY, 10), kFontSize, kWhite,
                           eFontAlign_Left, eGuiMaterial_FontNormal);
            fMessageY -= 17;
        }
    }

    if (mbShowPlayerInfo)
        fY = DrawPlayerInfo(fY);
    if (mbShowEntityInfo)
        fY = DrawEntityInfo(fY);
    if (mbShowSoundPlaying)
        fY = DrawSounds(fY);
    // Last in the chain, so it has no end to report. The pointer test here is the one
    // DrawInspection relies on.
    if (mbInspectionMode && mpInspectionMeshEntity)
        DrawInspection(fY);
}

// Draws the player's values one line at a time and returns the y below the last. Lines whose
// source is missing are left out, so the block's height varies; without a body nothing is drawn
// and afY comes back unchanged.
float cKazDebugHandler::DrawPlayerInfo(float afY)
{
    cGuiSet* pSet = gpBase->mpGameDebugSet;
    iFontData* pFont = gpBase->mpDefaultFont;
    cKazPlayer* pPlayer = gpBase->mpPlayer;
    iCharacterBody* pBody = pPlayer ? pPlayer->GetCharacterBody() : nullptr;
    if (pBody == nullptr)
        return afY;
    float fY = afY;
    // Gives the present y and moves fY on by one line: with fY at 18 it returns 18 and leaves 33.
    // Call it once for each line really drawn; the optional lines keep the call inside their
    // condition so that a skipped line takes no space.
    auto Next = [&]() { return cVector3f(5, (fY += 15) - 15, 10); };

    // Speed in either direction counts, backwards and left included, since the test is for not
    // zero; an inactive body counts as not moved even if it still holds a speed.
    const bool bMoved = pBody->IsActive() && (pBody->GetMoveSpeed(eCharDir_Forward) != 0 ||
                                              pBody->GetMoveSpeed(eCharDir_Right) != 0);
    pSet->DrawFont(pFont, Next(), kFontSize, kWhite,
                   L"Position: %ls OnGround: %d Moved: %d Mass: %f ActiveSize: %d\n",
                   VecText(pBody->GetPosition()).c_str(), pBody->IsOnGround() ? 1 : 0,
                   bMoved ? 1 : 0, pBody->GetMass(), pBody->GetActiveSize());
    // The velocity is asked for with the engine's step size. Its length is the number in brackets,
    // beside the two move speeds.
    const float fStep = gpBase->mpEngine->GetStepSize();
    pSet->DrawFont(pFont, Next(), kFontSize, kWhite,
                   L"MoveSpeed: %f, %f (%f) Mul: %f AvgSpeed: %f\n",
                   pBody->GetMoveSpeed(eCharDir_Forward), pBody->GetMoveSpeed(eCharDir_Right),
                   pBody->GetVelocity(fStep).Length(), pPlayer->mfInteractionMoveSpeedMul,
                   pPlayer->mfAvgSpeed);
    pSet->DrawFont(pFont, Next(), kFontSize, kWhite, L"Climbing: %d\n",
                   pBody->IsClimbing() ? 1 : 0);

    // The cast is valid only for the normal state's data, so the current state is tested first. In
    // other move states pNormal is null, and both the crouch line and the head bob line further
    // down are skipped.
    cKazMoveState_Normal* pNormal =
        pPlayer->GetCurrentMoveState() == eKazMoveState_Normal
            ? static_cast<cKazMoveState_Normal*>(pPlayer->GetMoveStateData(eKazMoveState_Normal))
            : nullptr;
    if (pNormal)
        pSet->DrawFont(pFont, Next(), kFontSize, kWhite,
                       L"Crouching: %d Running: %d MoveSpeedMul %f RunSpeedMul %f\n",
                       pNormal->mbCrouching ? 1 : 0, pNormal->mbRunning ? 1 : 0,
                       pNormal->GetMoveSpeedMul(), pNormal->GetRunSpeedMul());
    pSet->DrawFont(pFont, Next(), kFontSize, kWhite, L"ForceVel: %ls\n",
                   VecText(pBody->GetForceVelocity()).c_str());
    if (cKazPlayerLightLevel* pLight = pPlayer->GetLightLevel())
        pSet->DrawFont(pFont, Next(), kFontSize, kWhite,
                       L"ExtLightLevel: %f NormalLightlevel: %f\n", pLight->GetExtLightLevel(),
                       pLight->GetNormalLightLevel());
    pSet->DrawFont(pFont, Next(), kFontSize, kWhite, L"Health: %f Terror: %f\n",
                   pPlayer->GetHealth(), pPlayer->mfTerror);
    pSet->DrawFont(pFont, Next(), kFontSize, kWhite, L"Oil: %f Sanity: %f Tinderboxes: %d",
                   pPlayer->GetLampOil(), pPlayer->GetSanity(), pPlayer->GetTinderboxes());
    pSet->DrawFont(pFont, Next(), kFontSize, kWhite, L"State: %d\n",
                   static_cast<int>(pPlayer->GetCurrentState()));

    // Each step passes a null on to the next: no hands, no hands mesh or no animation of the
    // current name all end in a null pAnim, and the line is left out.
    cKazPlayerHands* pHands = pPlayer->GetHands();
    cMeshEntity* pHandsMesh = pHands ? pHands->GetHandsEntity() : nullptr;
    cAnimationState* pAnim =
        pHandsMesh ? pHandsMesh->GetAnimationStateFromName(pHands->GetCurrentAnim()) : nullptr;
    if (pAnim)
        pSet->DrawFont(pFont, Next(), kFontSize, kWhite, L"HandAnim: '%ls' Time: %f/%f\n",
                       cString::To16Char(pAnim->GetName()).c_str(), pAnim->GetTimePosition(),
                       pAnim->GetRelativeTimePosition());
    // The count is used as an angle in radians, so the cosine and sine show where in the swing the
    // bob is.
    if (pNormal)
        pSet->DrawFont(pFont, Next(), kFontSize, kWhite, L"HeadBob: %f cos: %f sin: %f\n",
                       pNormal->mfHeadBobCount, std::cos(pNormal->mfHeadBobCount),
                       std::sin(pNormal->mfHeadBobCount));
    // The two values have different sources: the time comes from the insanity handler and reads 0
    // without one, the count from the player's sanity helper, also 0 if that is missing.
    pSet->DrawFont(pFont, Next(), kFontSize, kWhite,
                   L"Sanity Between event time: %f AtLowSanityCount: %f\n", InsanityNewEventCount(),
                   pPlayer->GetSanityHelper() ? pPlayer->GetSanityHelper()->mfAtLowSanityCount
                                              : 0.0f);
    // The current state adds its own lines from fY and returns where it ended, so the next overlay
    // starts below them.
    if (iKazPlayerState* pState = pPlayer->GetCurrentStateData())
        fY = pState->DrawDebug(pSet, pFont, fY);
    return fY;
}

// Each active entity draws from the y the one before returned, so an entity's DrawDebug must
// return its own end or the texts overlap. Inactive entities take no space, and without a map afY
// comes back unchanged.
float cKazDebugHandler::DrawEntityInfo(float afY)
{
    cKazMap* pMap = CurrentMap();
    if (pMap == nullptr)
        return afY;
    float fY = afY;
    for (iKazEntity* pEntity : pMap->GetEntityList())
        if (pEntity->IsActive())
            fY = pEntity->DrawDebug(gpBase->mpGameDebugSet, gpBase->mpDefaultFont, fY);
    return fY;
}

// Draws the music line if a song has a stream, then the number of sound entries, then the entries
// in a grid of three columns. Returns the y below the last row.
float cKazDebugHandler::DrawSounds(float afY)
{
    cGuiSet* pSet = gpBase->mpGameDebugSet;
    iFontData* pFont = gpBase->mpDefaultFont;
    float fY = afY;

    cMusicEntry* pSong = gpBase->mpEngine->GetSound()->GetMusicHandler()->GetCurrentSong();
    if (pSong && pSong->mpStream)
    {
        iSoundChannel* pChannel = pSong->mpStream;
        // A channel without data gets an empty name instead of a null access; the sound entries
        // below do the same.
        const tWString sName =
            cString::To16Char(pChannel->GetData() ? pChannel->GetData()->GetName() : "");
        pSet->DrawFont(pFont, cVector3f(5, fY + 5, 10), kFontSize, kWhite,
                       L"Music: '%ls' vol: %.2f playing: %d prio: %d elapsed: %.2f total time: "
                       L"%.2f %ls",
                       sName.c_str(), pChannel->GetVolume(), pChannel->IsPlaying() ? 1 : 0,
                       pChannel->GetPriority(), pChannel->GetElapsedTime(),
                       pChannel->GetTotalTime(),
                       pChannel->IsBufferUnderrun() ? L"*BUFFER UNDERRUN!!*" : L"");
        // The music line was drawn 5 lower than fY, so it takes 5 plus a line of 15: from 100 it
        // stands at 105 and the count at 120.
        fY += 20;
    }

    // The size counts entries without a channel too, so the number shown can be higher than the
    // number of entries in the grid.
    tSoundEntryList* pEntries = Sounds()->GetEntryList();
    pSet->DrawFont(pFont, cVector3f(5, fY, 10), kFontSize, kWhite, L"Num of sounds: %d",
                   static_cast<int>(pEntries->size()));
    fY += 15;

    // Grid place of the next entry drawn: columns are 250 apart and rows 15. The fourth entry
    // drawn, for example, lands in column 0 of row 1.
    int lCol = 0;
    int lRow = 0;
    for (cSoundEntry* pEntry : *pEntries)
    {
        iSoundChannel* pChannel = pEntry->GetChannel();
        // Skipped before the column moves on, so an entry without a channel leaves no hole in the
        // grid.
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
    // Four drawn entries end at column 1 of row 1 and add 30; three end at column 0 of row 1 and
    // add 15. If no entry has a channel, nothing is added.
    return fY;
}

// Lists the picked mesh's name, its material file and the material's textures. The caller has to
// make sure that a mesh is picked; one without a material shows just its name.
void cKazDebugHandler::DrawInspection(float afY)
{
    cGuiSet* pSet = gpBase->mpGameDebugSet;
    iFontData* pFont = gpBase->mpDefaultFont;
    float fY = afY;
    // Holds fY by reference and moves it on after each line. The text is passed as an argument to
    // "%ls", so a percent sign in a name or path is printed and not read as a format.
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
    // Stops at the end of the texture enum or after ten slots, whichever comes first. Empty slots
    // take no line, and the printed number is the slot, so numbers can jump, for example from 0 to
    // 2.
    for (int i = 0; i < eMaterialTexture_LastEnum && i < 10; ++i)
    {
        iTexture* pTexture = pMaterial->GetTexture(static_cast<eMaterialTexture>(i));
        if (pTexture == nullptr)
            continue;
        // The memory size is divided by 1024 * 1024, so 4194304 reads as 4.00mb.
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
    // Draws two independent things into the 3D view: the picked mesh as lines and the physics
    // world's debug geometry. Without callback functions or low level graphics neither is drawn.
    iLowLevelGraphics* pGfx = apFunctions ? apFunctions->GetLowLevelGraphics() : nullptr;
    if (pGfx == nullptr)
        return;

    if (mbInspectionMode && mpInspectionMeshEntity)
    {
        // The lines are built from the buffer's own arrays on the CPU, so a mesh without a buffer
        // or without position data is passed over.
        iVertexBuffer* pBuffer = mpInspectionMeshEntity->GetVertexBuffer();
        const float* pPos =
            pBuffer ? pBuffer->GetFloatArray(eVertexBufferElement_Position) : nullptr;
        if (pPos)
        {
            // With the depth test on, the wire frame is hidden behind nearer surfaces; with depth
            // writing off, the lines do not change the depth that later drawing is tested against.
            pGfx->SetBlendActive(false);
            pGfx->SetDepthTestActive(true);
            pGfx->SetDepthWriteActive(false);
            const cMatrixf& mtxWorld = mpInspectionMeshEntity->GetWorldMatrix();
            // The number of floats one position takes in the array, which can be more than three.
            // With a stride of 4, vertex 2 starts at float 8, and its first three floats are x, y
            // and z.
            const int lStride = pBuffer->GetElementNum(eVertexBufferElement_Position);
            const int lVertices = pBuffer->GetVertexNum();
            const unsigned int* pIndices = pBuffer->GetIndices();
            // Reads one position and moves it from the mesh's space to the world, where the lines
            // are drawn. It checks nothing; the loop below tests the index and the stride first.
            auto Corner = [&](unsigned int alIndex)
            {
                const float* pV = pPos + static_cast<size_t>(alIndex) * lStride;
                return cMath::MatrixMul(mtxWorld, cVector3f(pV[0], pV[1], pV[2]));
            };
            // Takes three indices per triangle. The i + 2 test drops an unfinished one at the end:
            // 8 indices give two triangles. A buffer without indices draws nothing.
            for (int i = 0; pIndices && i + 2 < pBuffer->GetIndexNum(); i += 3)
            {
                const unsigned int a = pIndices[i], b = pIndices[i + 1], c = pIndices[i + 2];
                // Tested before Corner is called: a stride under 3 has no full position, and an
                // index past the last vertex would read outside the array. One bad triangle is
                // skipped and the rest are still drawn.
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
        cWorld* pWorld = CurrentWorld();
        // A world need not have a physics world, so both are tested.
        if (pWorld && pWorld->GetPhysicsWorld())
            pWorld->GetPhysicsWorld()->RenderDebugGeometry(pGfx, cColor(0.5f, 0.5f, 0.5f, 1));
    }
}

//------------------------------------------------------------------
// Inspection pick

void cKazDebugHandler::UpdateInspectionMeshEntity(float)
{
    // Casts a line from the camera through the world's containers and keeps the nearest mesh it
    // meets. The line, its box and the best distance are kept in members, which
    // IterateRenderableNode and CheckLineObjectIntersection read and update.
    if (!mbInspectionMode)
        return;
    cVector3f vForward;
    cWorld* pWorld = CurrentWorld();
    if (pWorld == nullptr || !PlayerCameraRay(mvPickStart, vForward))
        return;
    mvPickEnd = mvPickStart + vForward * kPickLength;
    // The box around the pick line, used for cheap rejections. Each axis is sorted by itself,
    // because the line may run towards smaller values: from x = 2 looking along -1, the end is at
    // -13, so the box runs from -13 to 2.
    mvPickMin =
        cVector3f(std::min(mvPickStart.x, mvPickEnd.x), std::min(mvPickStart.y, mvPickEnd.y),
                  std::min(mvPickStart.z, mvPickEnd.z));
    mvPickMax =
        cVector3f(std::max(mvPickStart.x, mvPickEnd.x), std::max(mvPickStart.y, mvPickEnd.y),
                  std::max(mvPickStart.z, mvPickEnd.z));
    // Stands for "nothing hit yet"; each accepted hit puts its own distance here, and later
    // candidates with a greater one are rejected.
    mfMinT = 9999;
    // Cleared before the search, so looking at nothing leaves null and both the text and the wire
    // frame disappear.
    mpInspectionMeshEntity = nullptr;

    // The best distance is not reset between the two containers, so the winner is the nearest mesh
    // of both. On an exact tie the later one wins, since just greater distances are rejected.
    for (eWorldContainerType type : {eWorldContainerType_Dynamic, eWorldContainerType_Static})
    {
        iRenderableContainer* pContainer = pWorld->GetRenderableContainer(type);
        if (pContainer == nullptr)
            continue;
        // Comes before the walk, which relies on the bounds and lists of the container's nodes
        // being up to date.
        pContainer->UpdateBeforeRendering();
        IterateRenderableNode(pContainer->GetRoot());
    }
}

// Walks the tree depth first. A node that fails a test returns at once, and everything below it is
// skipped with it.
void cKazDebugHandler::IterateRenderableNode(iRenderableContainerNode* apNode)
{
    apNode->UpdateBeforeUse();
    // The root has no parent and is not tested; its objects and children are always looked at.
    if (apNode->GetParent())
    {
        // Comparing two boxes is cheaper than the line test, so it goes first. It can let through
        // nodes the line itself misses.
        if (!cMath::CheckAABBIntersection(apNode->GetMin(), apNode->GetMax(), mvPickMin, mvPickMax))
            return;
        // If the line starts inside the node, something in it may be right in front of the camera,
        // so the node cannot be ruled out by distance and the line test is skipped.
        if (!cMath::CheckPointInAABBIntersection(mvPickStart, apNode->GetMin(), apNode->GetMax()))
        {
            float fT = 0;
            cVector3f vHit;
            // A node the line misses is dropped, and so is one it enters farther away than the
            // best hit so far, since nothing inside could be nearer.
            if (!cMath::CheckAABBLineIntersection(apNode->GetMin(), apNode->GetMax(), mvPickStart,
                                                  mvPickEnd, &vHit, &fT) ||
                fT > mfMinT)
                return;
        }
    }
    // The node's own objects come before its children: a hit here lowers mfMinT and lets more of
    // the children be rejected. Objects that are not sub meshes are ignored.
    for (iRenderable* pObject : *apNode->GetObjectList())
        if (pObject->GetRenderType() == eRenderableType_SubMesh)
            CheckLineObjectIntersection(pObject);
    for (iRenderableContainerNode* pChild : *apNode->GetChildNodeList())
        IterateRenderableNode(pChild);
}

// Goes from cheap to costly: box against box, then line against box, and the triangles last. A
// mesh is picked by its triangles and not by its box, so the view passes through gaps in it.
void cKazDebugHandler::CheckLineObjectIntersection(iRenderable* apObject)
{
    cBoundingVolume* pBV = apObject->GetBoundingVolume();
    if (!cMath::CheckAABBIntersection(pBV->GetMin(), pBV->GetMax(), mvPickMin, mvPickMax))
        return;
    float fT = 0;
    cVector3f vHit;
    // As with the nodes, a start inside the box skips the line test and goes straight to the
    // triangles.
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
    // The inverse takes the line into the mesh's own space, so the triangles can be tested as they
    // are stored instead of moving each vertex to the world.
    const cMatrixf mtxInvWorld = cMath::MatrixInverse(apObject->GetWorldMatrix());
    // fT now takes the distance of the triangle hit and replaces that of the box, which served
    // just to reject.
    if (!cMath::CheckLineTriVertexBufferIntersection(mvPickStart, mvPickEnd, mtxInvWorld, pBuffer,
                                                     &vHit, &fT, nullptr, true) ||
        fT > mfMinT)
        return;
    // Distance and mesh are set together, so mfMinT always belongs to the mesh picked.
    mfMinT = fT;
    mpInspectionMeshEntity = apObject;
}
