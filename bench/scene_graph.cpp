// Cost of moving the root of a 1000-node scene graph, and of the first world-matrix read after
// the move, for a deep chain and for a wide fan. Each node carries one entity, as node states
// carry sub-mesh entities.
#include "scene/Entity3D.h"
#include "scene/Node3D.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace vyr;

namespace
{
    const int kNodeNum = 1000;

    class cBenchEntity : public iEntity3D
    {
    public:
        explicit cBenchEntity(const tString& asName) : iEntity3D(asName) {}
        tString GetEntityType() override { return "BenchEntity"; }
    };

    struct sGraph
    {
        explicit sGraph(bool abDeep) : mRoot("root"), mRootNode("rootNode", true)
        {
            mRoot.AddNodeChild(&mRootNode);
            cNode3D* pParent = &mRootNode;
            for (int i = 0; i < kNodeNum; ++i)
            {
                cNode3D* pNode = i == 0 ? &mRootNode : pParent->CreateChild("n", true);
                pNode->SetPosition(cVector3f(0.01f, 0.02f, 0.03f));
                mvEntities.emplace_back(new cBenchEntity("e" + std::to_string(i)));
                pNode->AddEntity(mvEntities.back().get());
                if (abDeep)
                    pParent = pNode;
            }
            ReadAll();
        }

        void ReadAll()
        {
            for (const std::unique_ptr<cBenchEntity>& pEntity : mvEntities)
                benchmark::DoNotOptimize(pEntity->GetWorldMatrix());
        }

        // Entities are declared after the nodes so they are released first.
        cBenchEntity mRoot;
        cNode3D mRootNode;
        std::vector<std::unique_ptr<cBenchEntity>> mvEntities;
    };

    const char* ShapeName(int64_t alShape)
    {
        return alShape == 0 ? "deep" : "wide";
    }

    // Marking only: one flag, one count and the callbacks per node and entity.
    void BM_SetTransformUpdated(benchmark::State& aState)
    {
        sGraph graph(aState.range(0) == 0);
        for (auto _ : aState)
            graph.mRoot.SetTransformUpdated(true);
        aState.SetLabel(ShapeName(aState.range(0)));
        aState.SetItemsProcessed(aState.iterations() * kNodeNum);
    }
    BENCHMARK(BM_SetTransformUpdated)->Arg(0)->Arg(1);

    // The move plus the first read of the entity furthest down (the last node of the chain,
    // or one leaf of the fan). Subtract BM_SetTransformUpdated for the read alone.
    void BM_SetTransformUpdatedThenFirstRead(benchmark::State& aState)
    {
        sGraph graph(aState.range(0) == 0);
        iEntity3D* pLast = graph.mvEntities.back().get();
        for (auto _ : aState)
        {
            graph.mRoot.SetTransformUpdated(true);
            benchmark::DoNotOptimize(pLast->GetWorldMatrix());
        }
        aState.SetLabel(ShapeName(aState.range(0)));
    }
    BENCHMARK(BM_SetTransformUpdatedThenFirstRead)->Arg(0)->Arg(1);

    // The move plus a first read of every entity, as a renderer touching the whole graph.
    void BM_SetTransformUpdatedThenReadAll(benchmark::State& aState)
    {
        sGraph graph(aState.range(0) == 0);
        for (auto _ : aState)
        {
            graph.mRoot.SetTransformUpdated(true);
            graph.ReadAll();
        }
        aState.SetLabel(ShapeName(aState.range(0)));
        aState.SetItemsProcessed(aState.iterations() * kNodeNum);
    }
    BENCHMARK(BM_SetTransformUpdatedThenReadAll)->Arg(0)->Arg(1);
} // namespace
