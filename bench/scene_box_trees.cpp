// The world's two box trees on a seeded scene of boxes: building the static tree, a frustum
// query through each tree against a linear scan of the same objects, and a dynamic-tree frame
// in which a tenth of the objects move.
#include <benchmark/benchmark.h>

#include <random>

#include "BoxRenderableScene.h"
#include "scene/RenderableContainer_BoxTree.h"
#include "scene/RenderableContainer_DynBoxTree.h"

using namespace vyr;

namespace
{
    // Eight views from one spot, turned an eighth each, so every query sees another part.
    struct sViews
    {
        // The third argument is the turn in radians, i times pi / 4: view 2 looks a quarter turn
        // away from view 0, view 7 seven eighths. The slight tilt of -0.1 is the same for all.
        sViews()
        {
            for (int i = 0; i < 8; ++i)
                vyrtest::SetupBoxSceneCamera(mFrustums[i], cVector3f(10, 5, -20),
                                             i * 3.14159265f / 4, -0.1f);
        }
        // The size has to match both the constructor's loop and the modulo in BM_FrustumQuery.
        cFrustum mFrustums[8];
    };

    void BM_StaticTreeCompile(benchmark::State& state)
    {
        // Declared before the tree, which is given raw pointers, so the boxes outlive it.
        vyrtest::tBoxRenderableVec vBoxes =
            vyrtest::MakeBoxScene(static_cast<int>(state.range(0)), 77);
        cRenderableContainer_BoxTree tree;
        for (const auto& pBox : vBoxes)
            tree.Add(pBox.get());
        // Only Compile is timed; the boxes were added once, above, and each iteration compiles the
        // same filled container again.
        for (auto _ : state)
        {
            tree.Compile();
            benchmark::DoNotOptimize(tree.GetRoot());
        }
        // Counts boxes, not compiles, so the rates for 1000 and 10000 boxes can be compared
        // directly.
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    BENCHMARK(BM_StaticTreeCompile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

    // 0 linear scan, 1 static tree, 2 dynamic tree.
    void BM_FrustumQuery(benchmark::State& state)
    {
        const int kCount = 10000;
        // The same count and seed for all three arguments, so each variant searches the same boxes
        // and their counters can be compared.
        vyrtest::tBoxRenderableVec vBoxes = vyrtest::MakeBoxScene(kCount, 78);
        cRenderableContainer_BoxTree staticTree;
        cRenderableContainer_DynBoxTree dynamicTree;
        // Stays null for the linear scan; the timed loop chooses its branch by this.
        iRenderableContainer* pTree = nullptr;
        if (state.range(0) == 1)
        {
            for (const auto& pBox : vBoxes)
                staticTree.Add(pBox.get());
            // The static tree is compiled after the last Add and before the first walk; the
            // dynamic one below has no such step and is grown by walking it.
            staticTree.Compile();
            pTree = &staticTree;
        }
        else if (state.range(0) == 2)
        {
            for (const auto& pBox : vBoxes)
                dynamicTree.Add(pBox.get());
            pTree = &dynamicTree;
            // Let the lazy splits grow the tree before measuring.
            for (int i = 0; i < 20; ++i)
                vyrtest::WalkContainer(pTree, [](iRenderableContainerNode*) { return true; });
        }

        sViews views;
        size_t lFound = 0, lNodeTests = 0, lObjectTests = 0;
        int lView = 0;
        for (auto _ : state)
        {
            // Takes the views in turn, so the counters average over them. Ten iterations use views
            // 0 and 1 twice and the others once; the weights even out as iterations grow.
            cFrustum& frustum = views.mFrustums[lView++ % 8];
            // Counted, not collected: the query is measured, not a set's insertions.
            if (pTree != nullptr)
            {
                vyrtest::WalkContainer(pTree,
                                       [&](iRenderableContainerNode* apNode)
                                       {
                                           ++lNodeTests;
                                           // Returning false keeps the walk out of everything
                                           // below this node, which is where a tree saves its
                                           // object tests.
                                           if (frustum.CollideNode(apNode) == eCollision_Outside)
                                               return false;
                                           // A node that is not outside may still hold objects
                                           // that are, so each one is tested, even when the node
                                           // lies wholly inside.
                                           for (iRenderable* pObject : apNode->mlstObjects)
                                           {
                                               ++lObjectTests;
                                               lFound +=
                                                   vyrtest::InFrustum(frustum, pObject) ? 1 : 0;
                                           }
                                           return true;
                                       });
            }
            else
            {
                for (const auto& pBox : vBoxes)
                {
                    // Always adds up to 10000 object tests per query, with no node tests: the
                    // figure the trees are measured against.
                    ++lObjectTests;
                    lFound += vyrtest::InFrustum(frustum, pBox.get()) ? 1 : 0;
                }
            }
        }
        benchmark::DoNotOptimize(lFound);
        // Per query; these do not depend on the machine's load.
        const double fQueries = static_cast<double>(state.iterations());
        state.counters["found"] = static_cast<double>(lFound) / fQueries;
        state.counters["node_tests"] = static_cast<double>(lNodeTests) / fQueries;
        state.counters["object_tests"] = static_cast<double>(lObjectTests) / fQueries;
        state.SetLabel(state.range(0) == 0 ? "linear"
                                           : (state.range(0) == 1 ? "static" : "dynamic"));
    }
    BENCHMARK(BM_FrustumQuery)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

    // A frame is 100 random moves followed by one full walk, both timed, together with drawing the
    // random numbers.
    void BM_DynamicTreeFrame(benchmark::State& state)
    {
        const int kCount = 1000;
        vyrtest::tBoxRenderableVec vBoxes = vyrtest::MakeBoxScene(kCount, 79);
        cRenderableContainer_DynBoxTree tree;
        for (const auto& pBox : vBoxes)
            tree.Add(pBox.get());
        auto Traverse = [&]()
        { vyrtest::WalkContainer(&tree, [](iRenderableContainerNode*) { return true; }); };
        // Walks the new tree untimed, as in BM_FrustumQuery, so its first growth is not counted as
        // frame cost.
        for (int i = 0; i < 20; ++i)
            Traverse();

        // The fixed seed repeats the same moves on every run of the function.
        std::mt19937 rng(80);
        // Both bounds are inclusive, hence kCount - 1 as the last valid index.
        std::uniform_int_distribution<size_t> pick(0, kCount - 1);
        std::uniform_real_distribution<float> step(-0.5f, 0.5f);
        for (auto _ : state)
        {
            for (int i = 0; i < kCount / 10; ++i)
            {
                // Picks are independent, so a box can be drawn twice in a frame and slightly fewer
                // than 100 different boxes may move.
                vyrtest::cBoxRenderable* pBox = vBoxes[pick(rng)].get();
                // Steps from the current position, so the boxes drift further from their start as
                // iterations go on; the height stays.
                pBox->SetPosition(pBox->GetLocalPosition() + cVector3f(step(rng), 0, step(rng)));
            }
            Traverse();
        }
    }
    BENCHMARK(BM_DynamicTreeFrame)->Unit(benchmark::kMicrosecond);
} // namespace
