// The geometry of a map decal, stored vertex by vertex in its DecalMesh element.
#include "graphics/Graphics.h"
#include "graphics/LowLevelGraphics.h"
#include "graphics/Mesh.h"
#include "graphics/SubMesh.h"
#include "graphics/VertexBuffer.h"
#include "resources/EngineFileLoading.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Positions, normals, texture coordinates and tangents, in the order they are stored.
        const int glDecalNumOfElements[4] = {4, 3, 3, 4};
        // Shares its index with the component counts and the array names, so entry i of all three
        // tables must describe the same attribute. Entry 3, for example, reads "Tangents" as four
        // floats per vertex into the second texture slot. Reordering one table alone would put
        // values into the wrong vertex element.
        const eVertexBufferElement glDecalElementType[4] = {
            eVertexBufferElement_Position, eVertexBufferElement_Normal,
            eVertexBufferElement_Texture0, eVertexBufferElement_Texture1Tangent};
        const char* const gvDecalArrayNames[4] = {"Positions", "Normals", "TexCoords", "Tangents"};

        // Gives an empty string both for a missing child and for a child without the attribute, so
        // the caller needs no null check and can leave both cases to its size tests.
        tString ArrayOf(cXmlElement* apParent, const char* apChild)
        {
            cXmlElement* pChild = apParent->GetFirstElement(apChild);
            return pChild != nullptr ? pChild->GetAttributeString("Array", "") : tString();
        }
    } // namespace

    // Returns a new mesh that the caller takes over, or null if the element is absent or its data
    // does not hold up. All checks come before the vertex buffer is created, so the early returns
    // have nothing to release.
    cMesh* cEngineFileLoading::LoadDecalMeshHelper(cXmlElement* apDecalMesh, cGraphics* apGraphics,
                                                   cResources* apResources, const tString& asName,
                                                   const tString& asMaterialFile,
                                                   const cColor& aColor)
    {
        if (apDecalMesh == nullptr)
            return nullptr;

        const int lNumVerts = apDecalMesh->GetAttributeInt("NumVerts", 0);
        const int lNumInds = apDecalMesh->GetAttributeInt("NumInds", 0);
        // Rejecting counts below one also keeps the later casts to size_t from turning a negative
        // number into a huge one.
        if (lNumInds < 1 || lNumVerts < 1)
        {
            Warning("Decal %s is missing geometry, skipping!\n", asName.c_str());
            return nullptr;
        }

        // The counts are only claims: the arrays are parsed first and must hold enough.
        tFloatVec vArrays[4];
        for (int i = 0; i < 4; ++i)
        {
            cString::GetFloatVec(ArrayOf(apDecalMesh, gvDecalArrayNames[i]), vArrays[i]);
            // Dividing rounds down, so a partly stored vertex does not count: 8 normal values give
            // 8 / 3 = 2 vertices, too few for a NumVerts of 3. Surplus values pass and are
            // ignored. Dividing the size also avoids a product of the claimed count that could
            // overflow.
            if (vArrays[i].size() / glDecalNumOfElements[i] < static_cast<size_t>(lNumVerts))
            {
                Warning("Decal %s has fewer %s than its %d vertices, skipping!\n", asName.c_str(),
                        gvDecalArrayNames[i], lNumVerts);
                return nullptr;
            }
        }
        tIntVec vIndices;
        cString::GetIntVec(ArrayOf(apDecalMesh, "Indices"), vIndices);
        if (vIndices.size() < static_cast<size_t>(lNumInds))
        {
            Warning("Decal %s has fewer than its %d indices, skipping!\n", asName.c_str(),
                    lNumInds);
            return nullptr;
        }
        // With 4 vertices just 0 to 3 are valid. Only the first NumInds entries are tested because
        // only those are copied below.
        for (int i = 0; i < lNumInds; ++i)
        {
            if (vIndices[i] < 0 || vIndices[i] >= lNumVerts)
            {
                Warning("Decal %s has index %d outside its %d vertices, skipping!\n",
                        asName.c_str(), vIndices[i], lNumVerts);
                return nullptr;
            }
        }

        iVertexBuffer* pVtxBuffer = apGraphics->GetLowLevel()->CreateVertexBuffer(
            eVertexBufferType_Software, eVertexBufferDrawType_Tri, eVertexBufferUsageType_Static,
            lNumVerts, lNumInds);
        for (int i = 0; i < 4; ++i)
            pVtxBuffer->CreateElementArray(glDecalElementType[i], eVertexBufferElementFormat_Float,
                                           glDecalNumOfElements[i], 0);
        // Colour has no array in the element; the one decal colour is written to each vertex
        // instead.
        pVtxBuffer->CreateElementArray(eVertexBufferElement_Color0,
                                       eVertexBufferElementFormat_Float, 4, 0);

        for (int v = 0; v < lNumVerts; ++v)
        {
            for (int i = 0; i < 4; ++i)
            {
                // Vertex 2 starts at 4 * 2 = 8 in the positions but at 3 * 2 = 6 in the normals.
                // The cast makes the product a size_t before it can overflow an int.
                const float* pVal = &vArrays[i][static_cast<size_t>(glDecalNumOfElements[i]) * v];
                const cVector3f vVec(pVal[0], pVal[1], pVal[2]);
                // The fourth value is read only for four-component arrays; for the last vertex of
                // a three-component array it could lie past the end.
                if (glDecalNumOfElements[i] == 4)
                    pVtxBuffer->AddVertexVec4f(glDecalElementType[i], vVec, pVal[3]);
                else
                    pVtxBuffer->AddVertexVec3f(glDecalElementType[i], vVec);
            }
            pVtxBuffer->AddVertexColor(eVertexBufferElement_Color0, aColor);
        }
        for (int i = 0; i < lNumInds; ++i)
            pVtxBuffer->AddIndex(static_cast<unsigned int>(vIndices[i]));
        // Compiling comes after the last vertex and index have been added, as it works on the
        // filled arrays.
        pVtxBuffer->Compile(0);

        cMaterialManager* pMaterialManager = apResources->GetMaterialManager();
        cMesh* pMesh = new cMesh(asName, L"", pMaterialManager, apResources->GetAnimationManager());
        cSubMesh* pSubMesh = pMesh->CreateSubMesh("Main");
        pSubMesh->SetMaterial(pMaterialManager->CreateMaterial(asMaterialFile));
        pSubMesh->SetVertexBuffer(pVtxBuffer);
        pSubMesh->SetMaterialName(asMaterialFile);
        return pMesh;
    }
} // namespace vyr
