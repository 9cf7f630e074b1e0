// The geometry reader: "library_geometries" into output vertices, triangle lists and tangents.
// Only triangles are read. Every index a document gives is checked before it is used, and a
// geometry that cannot be read whole keeps no vertices and raises the loader's read error.
#include <cstring>

#include <tinyxml.h>

#include "graphics/LowLevelGraphics.h"
#include "graphics/VertexBuffer.h"
#include "MeshLoaderColladaText.h"
#include "impl/MeshLoaderCollada.h"

#include <algorithm>
#include "math/Math.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    using namespace collada;

    namespace
    {
        // Linear search that returns the first array with the id, so of two sources sharing an id
        // the earlier one is used. The result is an index, not a pointer, and -1 stands for "no
        // such source"; the checks on mlPosArrayIdx, mlNormArrayIdx and mlTexArrayIdx rely on that
        // negative value.
        int FindArray(const tColladaVtxArrayVec& avArrays, const tString& asId)
        {
            for (size_t i = 0; i < avArrays.size(); ++i)
                if (avArrays[i].msId == asId)
                    return static_cast<int>(i);
            return -1;
        }

        // Null stands for an index that names no array, which InRange treats as an array without
        // entries. The pointer goes into aGeom.mvArrayVec, so it holds only while that vector is
        // neither resized nor emptied.
        const std::vector<cVector3f>* ArrayValues(const cColladaGeometry& aGeom, int alIdx)
        {
            if (alIdx < 0 || alIdx >= static_cast<int>(aGeom.mvArrayVec.size()))
                return nullptr;
            return &aGeom.mvArrayVec[alIdx].mvArray;
        }

        // Testing the pointer first lets SplitVertices check a corner without separate null tests.
        // With 4 values the indices 0 to 3 pass, while -1 and 4 fail.
        bool InRange(int alIdx, const std::vector<cVector3f>* apValues)
        {
            return apValues && alIdx >= 0 && alIdx < static_cast<int>(apValues->size());
        }

        // Indices are checked by SplitVertices before this runs.
        cVertex IndexDataToVertex(const cColladaVtxIndex& aIdx, const cColladaGeometry& aGeom)
        {
            cVertex vtx;
            vtx.pos = aGeom.mvArrayVec[aGeom.mlPosArrayIdx].mvArray[aIdx.mlVtx];
            vtx.norm = aGeom.mvArrayVec[aGeom.mlNormArrayIdx].mvArray[aIdx.mlNorm];
            // Texture coordinates may be absent for geometries whose name starts with "_", so the
            // array index has to be tested before it is used; positions and normals were required
            // earlier.
            if (aGeom.mlTexArrayIdx >= 0)
                vtx.tex = aGeom.mvArrayVec[aGeom.mlTexArrayIdx].mvArray[aIdx.mlTex];
            else
                vtx.tex = cVector3f(0, 0, 0);
            // The vertical texture axis is turned round: 0.25 becomes 0.75. A vertex without
            // texture coordinates goes through this too and ends up as (0, 1, 0).
            vtx.tex.y = 1.0f - vtx.tex.y;
            vtx.col = cColor(1, 1, 1, 1);
            return vtx;
        }

        // Records which normal and texture index a position was used with and which output vertex
        // that combination got, so that SplitVertices can find it again.
        cColladaExtraVtx IndexDataToExtra(const cColladaVtxIndex& aIdx, int alNewVtx)
        {
            return cColladaExtraVtx(aIdx.mlVtx, aIdx.mlNorm, aIdx.mlTex, alNewVtx);
        }

        // The "vertices" element: which source holds the positions, and the other inputs given
        // with them. False (logged) when the mesh has none.
        bool ReadVertexInputs(TiXmlElement* apMeshElem, cColladaGeometry& aGeom)
        {
            TiXmlElement* pVerticesElem = apMeshElem->FirstChildElement("vertices");
            if (pVerticesElem == nullptr)
            {
                Error("Vertices not found!\n");
                return false;
            }
            for (TiXmlElement* pInputElem = pVerticesElem->FirstChildElement("input"); pInputElem;
                 pInputElem = pInputElem->NextSiblingElement("input"))
            {
                tString sSemantic = AttributeString(pInputElem, "semantic");
                int lArray =
                    FindArray(aGeom.mvArrayVec, RemoveHash(AttributeString(pInputElem, "source")));
                // An input whose source is unknown is passed over without an error. If it was the
                // position input, no array takes the id of the vertices element and
                // HasNeededInputs later rejects the geometry.
                if (lArray < 0)
                    continue;
                if (sSemantic == "POSITION")
                {
                    // The VERTEX input of the primitive element names the vertices element, not
                    // the source with the positions. Giving the position array that element's id
                    // lets the plain FindArray call in ReadPrimitiveInputs resolve it, so this
                    // must run after the sources are loaded and before the primitive inputs are
                    // read.
                    aGeom.mvArrayVec[lArray].msId = AttributeString(pVerticesElem, "id");
                }
                else
                {
                    // These arrays have no offset of their own. The flag tells ReadPrimitiveInputs
                    // to give them the offset of the position once that is known.
                    aGeom.mvArrayVec[lArray].msType = sSemantic;
                    aGeom.mvArrayVec[lArray].mbIsInVertex = true;
                }
            }
            return true;
        }

        // The primitive element: "triangles", else "polylist" (abPolyList), else "polygons".
        // Null (logged) when the mesh has none.
        TiXmlElement* FindPrimitives(TiXmlElement* apMeshElem, const char* apName, bool& abPolyList)
        {
            TiXmlElement* pTriElem = apMeshElem->FirstChildElement("triangles");
            abPolyList = false;
            if (pTriElem)
            {
                // Only the first element of the kind is read; further ones lead to this warning
                // and their triangles are left out.
                if (pTriElem->NextSiblingElement("triangles"))
                    Warning("Geometry '%s' seem to have multitexturing!\n", apName);
            }
            else
            {
                pTriElem = apMeshElem->FirstChildElement("polylist");
                if (pTriElem)
                {
                    abPolyList = true;
                    if (pTriElem->NextSiblingElement("polylist"))
                        Warning("Geometry '%s' seem to have multitexturing!\n", apName);
                }
                else
                {
                    pTriElem = apMeshElem->FirstChildElement("polygons");
                }
            }
            if (pTriElem == nullptr)
                Error("No Polygons found!\n");
            return pTriElem;
        }

        // Cutting polygons of more (or fewer) corners into runs of three gives wrong triangles.
        bool PolyListHasOnlyTriangles(TiXmlElement* apTriElem, const char* apName)
        {
            TiXmlElement* pVCountElem = apTriElem->FirstChildElement("vcount");
            const char* pVCount = pVCountElem ? ElementText(pVCountElem) : nullptr;
            // Without corner counts there is nothing to check, and the list is taken to hold
            // triangles.
            if (pVCount == nullptr)
                return true;
            tIntVec vCounts;
            cString::GetIntVec(pVCount, vCounts);
            // A list such as "3 3 3" passes, while "3 4 3" is refused at the 4. One wrong polygon
            // is enough, since it would shift the start of every triangle after it.
            for (int lCount : vCounts)
            {
                if (lCount != 3)
                {
                    Warning("Geometry '%s' has a polylist with a polygon of %d corners; "
                            "only triangles are read, the geometry is skipped\n",
                            apName, lCount);
                    return false;
                }
            }
            return true;
        }

        // The inputs of the primitive element, and those given through the vertices element,
        // which share the position offset. Returns the number of indices a corner takes.
        size_t ReadPrimitiveInputs(TiXmlElement* apTriElem, cColladaGeometry& aGeom)
        {
            // Wider than an offset: the largest offset a document can give still has a next one.
            size_t lCornerSize = 0;
            for (TiXmlElement* pInputElem = apTriElem->FirstChildElement("input"); pInputElem;
                 pInputElem = pInputElem->NextSiblingElement("input"))
            {
                tString sSemantic = AttributeString(pInputElem, "semantic");
                tString sSource = RemoveHash(AttributeString(pInputElem, "source"));
                // The attribute "idx" wins over "offset" when an input has both.
                const char* pOffset = pInputElem->Attribute("idx");
                if (pOffset == nullptr)
                    pOffset = pInputElem->Attribute("offset");
                // The fallback of -1 marks an input without offset. It does not count towards the
                // corner size below, and HasNeededInputs refuses it for the inputs that matter.
                int lOffset = cString::ToInt(pOffset, -1);
                int lArray = FindArray(aGeom.mvArrayVec, sSource);

                // When a semantic occurs several times, the last input wins, for example the
                // second of two TEXCOORD sets. Semantics not named here are not stored, but their
                // offsets still count below.
                if (sSemantic == "VERTEX")
                {
                    aGeom.mlPosIdxNum = lOffset;
                    aGeom.mlPosArrayIdx = lArray;
                }
                else if (sSemantic == "NORMAL")
                {
                    aGeom.mlNormIdxNum = lOffset;
                    aGeom.mlNormArrayIdx = lArray;
                }
                else if (sSemantic == "TEXCOORD")
                {
                    aGeom.mlTexIdxNum = lOffset;
                    aGeom.mlTexArrayIdx = lArray;
                }
                // The corner size is the largest offset plus one, not the number of inputs.
                // Offsets 0, 1, 2 and an unused colour at 3 give 4, whereas a position and normal
                // sharing offset 0 give 1. Leaving out unused inputs would make ReadCorners step
                // too short and mix up the corners.
                if (lOffset >= 0 && static_cast<size_t>(lOffset) + 1 > lCornerSize)
                    lCornerSize = static_cast<size_t>(lOffset) + 1;
            }

            // This pass comes after the loop above because it copies mlPosIdxNum, which the VERTEX
            // input may set at any point of that loop. A normal or texture array given through the
            // vertices element replaces one given by the primitive itself.
            for (size_t i = 0; i < aGeom.mvArrayVec.size(); ++i)
            {
                const cColladaVtxArray& vtxArray = aGeom.mvArrayVec[i];
                if (!vtxArray.mbIsInVertex)
                    continue;
                if (vtxArray.msType == "NORMAL")
                {
                    aGeom.mlNormArrayIdx = static_cast<int>(i);
                    aGeom.mlNormIdxNum = aGeom.mlPosIdxNum;
                }
                else if (vtxArray.msType == "TEXCOORD")
                {
                    aGeom.mlTexArrayIdx = static_cast<int>(i);
                    aGeom.mlTexIdxNum = aGeom.mlPosIdxNum;
                }
            }
            return lCornerSize;
        }

        // Positions and normals with their sources and offsets, and texture coordinates but for
        // a geometry whose name starts with "_"; false (logged) without them.
        bool HasNeededInputs(const cColladaGeometry& aGeom, const char* apName)
        {
            if (aGeom.mlNormArrayIdx < 0)
            {
                Warning("No normals for geometry '%s'\n", apName);
                return false;
            }
            if (aGeom.mlTexArrayIdx < 0 && !StartsWith(aGeom.msName, "_"))
            {
                Warning("No tex coords for geometry '%s'\n", apName);
                return false;
            }
            // ReadCorners adds these offsets to an index and ReadGeometryMesh uses the array
            // numbers directly, both without further tests, so a negative one has to be stopped
            // here. A missing texture offset matters only if there is a texture array.
            if (aGeom.mlPosArrayIdx < 0 || aGeom.mlPosIdxNum < 0 || aGeom.mlNormIdxNum < 0 ||
                (aGeom.mlTexArrayIdx >= 0 && aGeom.mlTexIdxNum < 0))
            {
                Warning("Geometry '%s' has a position, normal or texture input without source or "
                        "offset; the geometry is skipped\n",
                        apName);
                return false;
            }
            return true;
        }

        // Corners: every run of three corners of a "p" list is one triangle. False (logged) for
        // a "p" without text.
        bool ReadCorners(TiXmlElement* apTriElem, size_t alCornerSize, cColladaGeometry& aGeom)
        {
            // Requires the offsets to have passed HasNeededInputs: a corner size that covers the
            // position offset is at least 1, which keeps the division below from dividing by zero.
            const size_t lTriSize = 3 * alCornerSize;
            for (TiXmlElement* pPElem = apTriElem->FirstChildElement("p"); pPElem;
                 pPElem = pPElem->NextSiblingElement("p"))
            {
                const char* pText = ElementText(pPElem);
                if (pText == nullptr)
                {
                    Error("No tri data found!\n");
                    return false;
                }
                tIntVec vInts;
                cString::GetIntVec(pText, vInts);

                // Rounds down, so numbers left over after the last full triangle are ignored. With
                // a corner size of 3 a triangle takes 9 numbers, and a list of 20 gives 2
                // triangles with 2 numbers unused.
                const size_t lTriNum = vInts.size() / lTriSize;
                for (size_t t = 0; t < lTriNum; ++t)
                {
                    for (size_t c = 0; c < 3; ++c)
                    {
                        // For a corner size of 3, the last corner of the second triangle starts at
                        // 1 * 9 + 2 * 3 = 15. Each stored offset is below the corner size, so the
                        // reads stay within 15 to 17, inside the 18 numbers of two triangles.
                        const size_t lStart = t * lTriSize + c * alCornerSize;
                        cColladaVtxIndex idx;
                        idx.mlVtx = vInts[lStart + aGeom.mlPosIdxNum];
                        idx.mlNorm = vInts[lStart + aGeom.mlNormIdxNum];
                        // Without a texture offset each corner gets -1, so the texture index makes
                        // no difference when SplitVertices compares corners. The values themselves
                        // are not checked here; SplitVertices does that.
                        idx.mlTex = aGeom.mlTexIdxNum >= 0 ? vInts[lStart + aGeom.mlTexIdxNum] : -1;
                        aGeom.mvIndices.push_back(idx);
                    }
                }
            }
            return true;
        }

        // Copies the vertices into flat float arrays, the form the math routine takes. It needs
        // the final vertex and index lists, so it has to run after SplitVertices; vertices split
        // off there get tangents of their own.
        void CreateTangents(cColladaGeometry& aGeom)
        {
            const size_t lVtxNum = aGeom.mvVertexVec.size();
            // Positions take four floats per vertex, with the fourth set to 1, and the call below
            // is told so by its argument 4. Texture coordinates and normals take three.
            tFloatVec vPos(lVtxNum * 4), vTex(lVtxNum * 3), vNorm(lVtxNum * 3);
            for (size_t i = 0; i < lVtxNum; ++i)
            {
                const cVertex& vtx = aGeom.mvVertexVec[i];
                vPos[i * 4 + 0] = vtx.pos.x;
                vPos[i * 4 + 1] = vtx.pos.y;
                vPos[i * 4 + 2] = vtx.pos.z;
                vPos[i * 4 + 3] = 1;
                vTex[i * 3 + 0] = vtx.tex.x;
                vTex[i * 3 + 1] = vtx.tex.y;
                vTex[i * 3 + 2] = vtx.tex.z;
                vNorm[i * 3 + 0] = vtx.norm.x;
                vNorm[i * 3 + 1] = vtx.norm.y;
                vNorm[i * 3 + 2] = vtx.norm.z;
            }
            // Four floats per vertex, sized before the call because the routine is handed a bare
            // pointer. CreateVertexBuffer copies this array as it is into an element array of the
            // same width.
            aGeom.mvTangents.resize(lVtxNum * 4);
            cMath::CreateTriTangentVectors(aGeom.mvTangents.data(), aGeom.mvIndexVec.data(),
                                           static_cast<int>(aGeom.mvIndexVec.size()), vPos.data(),
                                           4, vTex.data(), vNorm.data(), static_cast<int>(lVtxNum));
        }
    } // namespace

    //------------------------------------------------------------------

    bool cMeshLoaderCollada::LoadGeometry(TiXmlElement* apRootElem,
                                          tColladaGeometryVec& avColladaGeometryVec)
    {
        for (TiXmlElement* pGeomElem = apRootElem->FirstChildElement("geometry"); pGeomElem;
             pGeomElem = pGeomElem->NextSiblingElement("geometry"))
        {
            TiXmlElement* pMeshElem = pGeomElem->FirstChildElement("mesh");
            if (pMeshElem == nullptr)
                continue;

            // Filled in place: copying a record copies all its vectors.
            avColladaGeometryVec.push_back(cColladaGeometry());
            // The reference is valid until the next push_back on the vector, which happens in the
            // next round of the loop.
            cColladaGeometry& geom = avColladaGeometryVec.back();

            geom.msId = AttributeString(pGeomElem, "id");
            geom.msName = AttributeString(pGeomElem, "name");
            if (geom.msName.empty())
            {
                // An unnamed geometry takes its id up to the last dash: "box-left-mesh" gives
                // "box-left". An id without a dash, or with its only dash at the start, is used
                // whole, so the name does not become empty by the cut.
                size_t lPos = geom.msId.find_last_of('-');
                geom.msName =
                    (lPos == tString::npos || lPos == 0) ? geom.msId : geom.msId.substr(0, lPos);
            }

            // Geometries with these name prefixes are not read and raise no error. Their record
            // stays in the vector with id and name but without vertices, so users of the vector
            // must expect empty records.
            if (StartsWith(geom.msName, "_ref") || StartsWith(geom.msName, "_bb") ||
                StartsWith(geom.msName, "_ps") || StartsWith(geom.msName, "_sound"))
            {
                continue;
            }

            // Two degrees of failure are kept apart. A geometry with bad data raises the read
            // error and the loop goes on to the next one; missing vertices, missing primitives or
            // an empty "p" also end the whole library. Records added up to then stay in the
            // vector.
            bool bStopLibrary = false;
            if (!ReadGeometryMesh(pMeshElem, geom, bStopLibrary))
                mbReadError = true;
            if (bStopLibrary)
                return false;
        }
        return true;
    }

    //------------------------------------------------------------------

    bool cMeshLoaderCollada::ReadGeometryMesh(TiXmlElement* apMeshElem, cColladaGeometry& aGeom,
                                              bool& abStopLibrary)
    {
        const char* pName = aGeom.msName.c_str();

        // All sources are loaded before any input is looked at, because inputs refer to them by
        // id. A source that yields no values still gets its entry; a corner that uses it then
        // fails the range check in SplitVertices.
        for (TiXmlElement* pSourceElem = apMeshElem->FirstChildElement("source"); pSourceElem;
             pSourceElem = pSourceElem->NextSiblingElement("source"))
        {
            aGeom.mvArrayVec.push_back(cColladaVtxArray());
            cColladaVtxArray& vtxArray = aGeom.mvArrayVec.back();
            vtxArray.msId = AttributeString(pSourceElem, "id");
            LoadVertexData(pSourceElem, vtxArray.mvArray);
        }

        if (!ReadVertexInputs(apMeshElem, aGeom))
        {
            abStopLibrary = true;
            return false;
        }

        bool bPolyList = false;
        TiXmlElement* pTriElem = FindPrimitives(apMeshElem, pName, bPolyList);
        if (pTriElem == nullptr)
        {
            abStopLibrary = true;
            return false;
        }
        if (bPolyList && !PolyListHasOnlyTriangles(pTriElem, pName))
            return false;

        aGeom.msMaterial = RemoveHash(AttributeString(pTriElem, "material"));

        const size_t lCornerSize = ReadPrimitiveInputs(pTriElem, aGeom);
        if (!HasNeededInputs(aGeom, pName))
            return false;

        // Converts the shared arrays once, before corners are turned into vertices, so each value
        // is converted once however many corners use it. HasNeededInputs has already ruled out
        // negative array numbers.
        if (mbZUp)
        {
            for (cVector3f& vPos : aGeom.mvArrayVec[aGeom.mlPosArrayIdx].mvArray)
                vPos = GetVectorPos(vPos);
            // When positions and normals come from the same array, a second pass would convert its
            // values twice.
            if (aGeom.mlNormArrayIdx != aGeom.mlPosArrayIdx)
                for (cVector3f& vNorm : aGeom.mvArrayVec[aGeom.mlNormArrayIdx].mvArray)
                    vNorm = GetVectorPos(vNorm);
        }

        if (!ReadCorners(pTriElem, lCornerSize, aGeom))
        {
            abStopLibrary = true;
            return false;
        }

        bool bOk = true;
        if (aGeom.mvIndices.empty())
        {
            Warning("Geometry '%s' has no triangles\n", pName);
            bOk = false;
        }
        else
        {
            // The output vectors are members of the same geometry that is passed as input. This
            // works because SplitVertices reads mvIndices and mvArrayVec and writes only to the
            // other three.
            bOk = SplitVertices(aGeom, aGeom.mvExtraVtxVec, aGeom.mvVertexVec, aGeom.mvIndexVec);
        }

        // The records live through the rest of the load; their working data does not.
        tColladaVtxIndexVec().swap(aGeom.mvIndices);
        // Swapping with an empty temporary gives the memory back, which clear() need not do. The
        // entries with their ids remain, but their values are gone, so this must come after
        // SplitVertices; CreateTangents needs only the finished vertices.
        for (cColladaVtxArray& vtxArray : aGeom.mvArrayVec)
            std::vector<cVector3f>().swap(vtxArray.mvArray);

        // Tested only now so that the working data is released on failure as well.
        if (!bOk)
            return false;

        CreateTangents(aGeom);
        return true;
    }

    //------------------------------------------------------------------

    void cMeshLoaderCollada::LoadVertexData(TiXmlElement* apSourceElem,
                                            std::vector<cVector3f>& avVtxVec)
    {
        // Each early return in this method leaves the vector as it was and logs a warning. The
        // caller gets no result to test; a missing array shows up when a corner refers to it.
        TiXmlElement* pTechElem = apSourceElem->FirstChildElement("technique_common");
        if (pTechElem == nullptr)
            pTechElem = apSourceElem->FirstChildElement("technique");
        if (pTechElem == nullptr)
        {
            Warning("No technique or technique_common element found!\n");
            return;
        }

        TiXmlElement* pAccessorElem = pTechElem->FirstChildElement("accessor");
        if (pAccessorElem == nullptr)
        {
            Warning("No accessor element for source data found!\n");
            return;
        }
        int lCount = cString::ToInt(pAccessorElem->Attribute("count"), 0);
        int lStride = cString::ToInt(pAccessorElem->Attribute("stride"), 0);

        TiXmlElement* pDataElem = apSourceElem->FirstChildElement("float_array");
        if (pDataElem == nullptr)
            pDataElem = apSourceElem->FirstChildElement("array");
        if (pDataElem == nullptr)
        {
            Warning("No data found!\n");
            return;
        }
        const char* pText = ElementText(pDataElem);
        if (pText == nullptr)
        {
            Warning("No text found!\n");
            return;
        }
        FillVertexVec(pText, avVtxVec, lStride, lCount);
    }

    //------------------------------------------------------------------

    void cMeshLoaderCollada::FillVertexVec(const char* apChars, std::vector<cVector3f>& avVtxVec,
                                           int alStride, int alCount)
    {
        // Stops a stride of zero before the division below, and negative numbers before their
        // conversion to size_t, where they would turn into huge values.
        if (alStride <= 0 || alCount < 0)
        {
            Warning("Vertex array has stride %d and count %d; no values read\n", alStride, alCount);
            return;
        }

        tFloatVec vValues;
        cString::GetFloatVec(apChars, vValues);

        // Number of complete entries in the text: 10 values with a stride of 3 give 3, and the
        // tenth is dropped. A mismatch with the count is only logged. The product in the message
        // is computed as long long and capped, so a large stride and count cannot overflow the int
        // that is printed.
        const size_t lFitting = vValues.size() / static_cast<size_t>(alStride);
        if (lFitting != static_cast<size_t>(alCount))
        {
            Warning("Vertex array in does not have correct number of values stored. %d instead "
                    "of %d\n",
                    static_cast<int>(vValues.size()),
                    static_cast<int>(std::min<long long>(static_cast<long long>(alStride) * alCount,
                                                         0x7fffffff)));
        }
        // A short array is padded to its count with zeros, but the count comes from the
        // document: it never grows the array past one entry per number actually stored.
        const size_t lGrown = std::min(static_cast<size_t>(alCount), vValues.size());
        if (avVtxVec.size() < lGrown)
            avVtxVec.resize(lGrown, cVector3f(0, 0, 0));

        // Both limits are needed: lFitting keeps the reads inside vValues, and lGrown keeps the
        // writes inside the vector.
        for (size_t i = 0; i < lFitting && i < lGrown; ++i)
        {
            const size_t lBase = i * alStride;
            cVector3f& vVal = avVtxVec[i];
            vVal.x = vValues[lBase];
            // Components the stride does not cover keep the zero from the resize, so texture
            // coordinates with a stride of 2 have z = 0. Values past the third are skipped.
            if (alStride > 1)
                vVal.y = vValues[lBase + 1];
            if (alStride > 2)
                vVal.z = vValues[lBase + 2];
        }
    }

    //------------------------------------------------------------------

    bool cMeshLoaderCollada::SplitVertices(cColladaGeometry& aGeometry,
                                           tColladaExtraVtxListVec& avExtraVtxVec,
                                           tVertexVec& avVertexVec,
                                           std::vector<unsigned int>& avIndexVec)
    {
        // Gives each distinct combination of position, normal and texture index its own output
        // vertex, since a vertex buffer has a single index per corner while the document has one
        // for each input.
        const std::vector<cVector3f>* pPos = ArrayValues(aGeometry, aGeometry.mlPosArrayIdx);
        const std::vector<cVector3f>* pNorm = ArrayValues(aGeometry, aGeometry.mlNormArrayIdx);
        const std::vector<cVector3f>* pTex = ArrayValues(aGeometry, aGeometry.mlTexArrayIdx);
        const bool bHasTex = aGeometry.mlTexArrayIdx >= 0;

        // Check every corner first, so a bad document never reads outside an array.
        for (const cColladaVtxIndex& idx : aGeometry.mvIndices)
        {
            if (!InRange(idx.mlVtx, pPos) || !InRange(idx.mlNorm, pNorm) ||
                (bHasTex && !InRange(idx.mlTex, pTex)))
            {
                Warning("Geometry '%s' has a corner (%d, %d, %d) outside its arrays of %d "
                        "positions, %d normals and %d texture coordinates; the geometry is "
                        "skipped\n",
                        aGeometry.msName.c_str(), idx.mlVtx, idx.mlNorm, idx.mlTex,
                        pPos ? static_cast<int>(pPos->size()) : 0,
                        pNorm ? static_cast<int>(pNorm->size()) : 0,
                        pTex ? static_cast<int>(pTex->size()) : 0);
                return false;
            }
        }

        // The pointer cannot be null here as long as there is at least one corner, because InRange
        // refuses a null array. The caller ensures this by not calling with an empty mvIndices.
        const size_t lPosNum = pPos->size();
        avExtraVtxVec.assign(lPosNum, tColladaExtraVtxList());
        cVertex defaultVtx;
        defaultVtx.col = cColor(0, 0, 0, 1);
        // The first block of output vertices matches the positions one to one; split vertices are
        // appended after it. A position no corner uses keeps this default vertex, so the numbering
        // stays intact.
        avVertexVec.assign(lPosNum, defaultVtx);
        avIndexVec.assign(aGeometry.mvIndices.size(), 0);

        for (size_t i = 0; i < aGeometry.mvIndices.size(); ++i)
        {
            const cColladaVtxIndex& idx = aGeometry.mvIndices[i];
            // The list is chosen by position, so the search below covers only the variants of one
            // position. The reference stays valid because avExtraVtxVec does not grow in this
            // loop.
            tColladaExtraVtxList& lstExtra = avExtraVtxVec[idx.mlVtx];

            // The first corner to use a position takes the slot with the position's own number, so
            // no new vertex is needed.
            if (lstExtra.empty())
            {
                lstExtra.push_back(IndexDataToExtra(idx, idx.mlVtx));
                avVertexVec[idx.mlVtx] = IndexDataToVertex(idx, aGeometry);
                avIndexVec[i] = static_cast<unsigned int>(idx.mlVtx);
                continue;
            }

            bool bFound = false;
            for (const cColladaExtraVtx& extra : lstExtra)
            {
                if (extra.mlVtx == idx.mlVtx && extra.mlNorm == idx.mlNorm &&
                    extra.mlTex == idx.mlTex)
                {
                    avIndexVec[i] = static_cast<unsigned int>(extra.mlNewVtx);
                    bFound = true;
                    break;
                }
            }
            // With 4 positions, corner (0, 0, 0) takes vertex 0. A later corner (0, 1, 0) differs
            // in its normal, so it is appended as vertex 4, and the next (0, 1, 0) finds that
            // entry and reuses 4.
            if (!bFound)
            {
                const int lNew = static_cast<int>(avVertexVec.size());
                lstExtra.push_back(IndexDataToExtra(idx, lNew));
                avIndexVec[i] = static_cast<unsigned int>(lNew);
                avVertexVec.push_back(IndexDataToVertex(idx, aGeometry));
            }
        }
        return true;
    }

    //------------------------------------------------------------------

    iVertexBuffer* cMeshLoaderCollada::CreateVertexBuffer(cColladaGeometry& aGeometry,
                                                          eVertexBufferUsageType aUsageType)
    {
        // Null means failure and has been logged, so callers must test the result. On success the
        // buffer is handed to the caller and no pointer to it is kept here.
        if (mpLowLevelGraphics == nullptr)
        {
            Error("Can't create a vertex buffer for geometry '%s' without a graphics device\n",
                  aGeometry.msName.c_str());
            return nullptr;
        }
        const int lVtxNum = static_cast<int>(aGeometry.mvVertexVec.size());
        const int lIdxNum = static_cast<int>(aGeometry.mvIndexVec.size());

        iVertexBuffer* pVtxBuff = mpLowLevelGraphics->CreateVertexBuffer(
            eVertexBufferType_Hardware, eVertexBufferDrawType_Tri, aUsageType, lVtxNum, lIdxNum);
        if (pVtxBuff == nullptr)
        {
            Error("Couldn't create a vertex buffer for geometry '%s'\n", aGeometry.msName.c_str());
            return nullptr;
        }

        const eVertexBufferElementFormat kFloat = eVertexBufferElementFormat_Float;
        pVtxBuff->CreateElementArray(eVertexBufferElement_Position, kFloat, 4);
        pVtxBuff->CreateElementArray(eVertexBufferElement_Normal, kFloat, 3);
        pVtxBuff->CreateElementArray(eVertexBufferElement_Texture0, kFloat, 3);
        pVtxBuff->CreateElementArray(eVertexBufferElement_Color0, kFloat, 4);
        pVtxBuff->CreateElementArray(eVertexBufferElement_Texture1Tangent, kFloat, 4);
        // The other arrays are filled through the AddVertex calls, but the tangents are copied in
        // one block, so their array needs its full size before the memcpy.
        pVtxBuff->ResizeArray(eVertexBufferElement_Texture1Tangent,
                              static_cast<int>(aGeometry.mvTangents.size()));

        for (const cVertex& vtx : aGeometry.mvVertexVec)
        {
            pVtxBuff->AddVertexVec3f(eVertexBufferElement_Position, vtx.pos);
            pVtxBuff->AddVertexVec3f(eVertexBufferElement_Normal, vtx.norm);
            pVtxBuff->AddVertexVec3f(eVertexBufferElement_Texture0, vtx.tex);
            // White is written instead of vtx.col, so the black default colour of unused positions
            // does not reach the buffer.
            pVtxBuff->AddVertexColor(eVertexBufferElement_Color0, cColor(1, 1, 1, 1));
        }

        float* pTangents = pVtxBuff->GetFloatArray(eVertexBufferElement_Texture1Tangent);
        if (pTangents && !aGeometry.mvTangents.empty())
            memcpy(pTangents, aGeometry.mvTangents.data(),
                   aGeometry.mvTangents.size() * sizeof(float));

        // The document winds its triangles the other way round.
        for (int i = 0; i < lIdxNum - lIdxNum % 3; ++i)
            pVtxBuff->AddIndex(aGeometry.mvIndexVec[3 * (i / 3) + 2 - i % 3]);

        // Comes last, after all vertex arrays and indices have been filled.
        pVtxBuff->Compile(0);
        return pVtxBuff;
    }
} // namespace vyr
