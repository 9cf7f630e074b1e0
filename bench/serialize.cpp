// Saving and loading a saved game of about 10,000 member fields: 500 entity snapshots of 20
// fields each, held through a pointer list the way the game's map snapshots hold them.
#include <benchmark/benchmark.h>

#include <string>

#include "TestSupport.h"
#include "system/LowLevelSystem.h"
#include "system/SerializeClass.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Times writing a map of entities to an XML file and reading it back through the engine's
    // serializer. The entity mixes numbers, strings, vectors, a matrix and a container, and the
    // registration blocks further down tell the serializer which members to visit and as what
    // type. One function fills the map with the same data for both benchmarks, and each works in
    // its own temporary folder. The load benchmark first saves a map once, outside the timing, to
    // have a file to read.
    class cBenchEntity : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cBenchEntity)
        int mlId = 0;
        bool mbActive = true;
        float mfHealth = 100;
        tString msName;
        cVector3f mvPos;
        cVector3f mvRotation;
        cVector3f mvScale = cVector3f(1, 1, 1);
        cMatrixf m_mtxTransform;
        cColor mColor;
        tWString msDescription;
        int mlFlags = 0;
        float mfTimer = 0;
        cVector2l mvCell;
        cVector2f mvUV;
        cRect2f mrArea;
        int mlState = 0;
        float mfSpeed = 0;
        tString msScript;
        bool mbLocked = false;
        // Counted as one field, though it holds three numbers per entity once filled.
        cContainerVec<int> mvLinks;
    };

    // Owns its entities through raw pointers: the destructor deletes whatever is in the list,
    // whether filled by hand or by a load, so an entity must not be in two maps.
    class cBenchMap : public iSerializable
    {
        VYR_SERIALIZE_CLASS(cBenchMap)
        ~cBenchMap() { STLDeleteAll(mlstEntities.mlstList); }
        cContainerList<cBenchEntity*> mlstEntities;
    };

    // Each entry pairs a member with the type constant matching its declaration; the container
    // entry names the type of its elements instead. A new member needs an entry here to be saved,
    // and kFieldsPerEntity raised with it.
    VYR_SERIALIZE_BEGIN_ROOT(cBenchEntity)
    VYR_SERIALIZE_VAR(mlId, eSerializeType_Int32)
    VYR_SERIALIZE_VAR(mbActive, eSerializeType_Bool)
    VYR_SERIALIZE_VAR(mfHealth, eSerializeType_Float32)
    VYR_SERIALIZE_VAR(msName, eSerializeType_String)
    VYR_SERIALIZE_VAR(mvPos, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(mvRotation, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(mvScale, eSerializeType_Vector3f)
    VYR_SERIALIZE_VAR(m_mtxTransform, eSerializeType_Matrixf)
    VYR_SERIALIZE_VAR(mColor, eSerializeType_Color)
    VYR_SERIALIZE_VAR(msDescription, eSerializeType_WString)
    VYR_SERIALIZE_VAR(mlFlags, eSerializeType_Int32)
    VYR_SERIALIZE_VAR(mfTimer, eSerializeType_Float32)
    VYR_SERIALIZE_VAR(mvCell, eSerializeType_Vector2l)
    VYR_SERIALIZE_VAR(mvUV, eSerializeType_Vector2f)
    VYR_SERIALIZE_VAR(mrArea, eSerializeType_Rect2f)
    VYR_SERIALIZE_VAR(mlState, eSerializeType_Int32)
    VYR_SERIALIZE_VAR(mfSpeed, eSerializeType_Float32)
    VYR_SERIALIZE_VAR(msScript, eSerializeType_String)
    VYR_SERIALIZE_VAR(mbLocked, eSerializeType_Bool)
    VYR_SERIALIZE_CONTAINER(mvLinks, eSerializeType_Int32)
    VYR_SERIALIZE_END(cBenchEntity)

    VYR_SERIALIZE_BEGIN_ROOT(cBenchMap)
    VYR_SERIALIZE_CONTAINER(mlstEntities, eSerializeType_ClassPointer)
    VYR_SERIALIZE_END(cBenchMap)

    const int kEntities = 500;
    // Kept by hand to match the 20 entries registered for cBenchEntity. It feeds only the
    // counters: 500 times 20 gives the 10,000 fields reported.
    const int kFieldsPerEntity = 20;

    // Appends to the list without clearing it, so it expects an empty map. Values depend only on
    // the index, which keeps the saved data the same from run to run.
    void FillMap(cBenchMap& aMap)
    {
        for (int i = 0; i < kEntities; ++i)
        {
            cBenchEntity* pEntity = new cBenchEntity();
            pEntity->mlId = i;
            pEntity->msName = "entity_" + std::to_string(i);
            // Entity 4 gets position (2, 1.25, -8) and links 4, 5 and 6.
            pEntity->mvPos = cVector3f(i * 0.5f, 1.25f, -i * 2.0f);
            pEntity->m_mtxTransform = cMatrixf::Identity;
            pEntity->msDescription = L"A door that leads somewhere";
            pEntity->msScript = "OnInteract";
            pEntity->mvLinks.mvVector = {i, i + 1, i + 2};
            aMap.mlstEntities.mlstList.push_back(pEntity);
        }
    }

    // A throw-away folder for the save and the log.
    class cBenchFolder
    {
    public:
        // mDir is a member, so the folder is already made when this body asks it for a path.
        cBenchFolder() { SetLogFile(cString::To16Char(mDir.File("vyr.log"))); }
        std::string Save() const { return mDir.File("save.xml"); }

    private:
        vyrtest::TempDir mDir;
    };

    void BM_SaveToFile(benchmark::State& state)
    {
        cBenchFolder folder;
        cBenchMap map;
        FillMap(map);
        const tWString sFile = cString::To16Char(folder.Save());
        for (auto _ : state)
        {
            bool bOk = cSerializeClass::SaveToFile(&map, sFile, "SaveGame");
            benchmark::DoNotOptimize(bOk);
        }
        state.counters["fields"] = kEntities * kFieldsPerEntity;
        // The rate flag multiplies the value by the iteration count and divides by the time: 50
        // saves in one second would show 500,000 fields/s.
        state.counters["fields/s"] = benchmark::Counter(
            kEntities * kFieldsPerEntity, benchmark::Counter::kIsIterationInvariantRate);
    }
    BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond);

    void BM_LoadFromFile(benchmark::State& state)
    {
        cBenchFolder folder;
        const tWString sFile = cString::To16Char(folder.Save());
        {
            // The source map lives only in this block, so its entities are freed before loading is
            // timed.
            cBenchMap map;
            FillMap(map);
            if (cSerializeClass::SaveToFile(&map, sFile, "SaveGame") == false)
            {
                state.SkipWithError("could not write the save");
                return;
            }
        }
        for (auto _ : state)
        {
            // A new map each pass makes every load start from an empty list. Freeing the loaded
            // entities at the end of the pass is therefore part of the measured time.
            cBenchMap map;
            bool bOk = cSerializeClass::LoadFromFile(&map, sFile);
            benchmark::DoNotOptimize(bOk);
        }
        state.counters["fields"] = kEntities * kFieldsPerEntity;
        state.counters["fields/s"] = benchmark::Counter(
            kEntities * kFieldsPerEntity, benchmark::Counter::kIsIterationInvariantRate);
    }
    BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);
} // namespace
