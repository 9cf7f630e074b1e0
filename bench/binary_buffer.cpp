// cBinaryBuffer appends and reads of one million floats, value by value as the cache writers
// and readers do, against the same through a plain std::vector<float>.
#include <benchmark/benchmark.h>

#include <vector>

#include "system/BinaryBuffer.h"

namespace
{
    // Every whole number up to this count is exact in a float, as it stays below 2^24.
    const int kCount = 1000000;
}

static void BM_BinaryBufferAddFloat32(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A new buffer each iteration, so growing it from empty is part of the time.
        vyr::cBinaryBuffer buffer;
        for (int i = 0; i < kCount; ++i)
            buffer.AddFloat32(static_cast<float>(i));
        // Handing out the data pointer keeps the compiler from dropping the writes as unused.
        benchmark::DoNotOptimize(buffer.GetDataPointer());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BinaryBufferAddFloat32)->Unit(benchmark::kMillisecond);

static void BM_VectorPushBackFloat(benchmark::State& state)
{
    for (auto _ : state)
    {
        // No reserve, so the reallocations of push_back are timed, as the growth of the buffer is
        // above.
        std::vector<float> vData;
        for (int i = 0; i < kCount; ++i)
            vData.push_back(static_cast<float>(i));
        benchmark::DoNotOptimize(vData.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_VectorPushBackFloat)->Unit(benchmark::kMillisecond);

static void BM_BinaryBufferGetFloat32(benchmark::State& state)
{
    // Filled once before the timed loop; only the reads count.
    vyr::cBinaryBuffer buffer;
    for (int i = 0; i < kCount; ++i)
        buffer.AddFloat32(static_cast<float>(i));
    for (auto _ : state)
    {
        // Each pass reads to the end, so the position must go back to the start first.
        buffer.SetPos(0);
        float fSum = 0;
        // The sum only makes every read count. It grows far past what a float holds exactly, so
        // its value is rounded and means nothing.
        for (int i = 0; i < kCount; ++i)
            fSum += buffer.GetFloat32();
        benchmark::DoNotOptimize(fSum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BinaryBufferGetFloat32)->Unit(benchmark::kMillisecond);

static void BM_VectorReadFloat(benchmark::State& state)
{
    std::vector<float> vData;
    for (int i = 0; i < kCount; ++i)
        vData.push_back(static_cast<float>(i));
    for (auto _ : state)
    {
        // The copy is inside the loop, so this figure holds an allocation and a copy of 4,000,000
        // bytes besides the reads.
        std::vector<float> vCopy(vData);
        float fSum = 0;
        for (int i = 0; i < kCount; ++i)
            fSum += vCopy[i];
        benchmark::DoNotOptimize(fSum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_VectorReadFloat)->Unit(benchmark::kMillisecond);

static void BM_BinaryBufferFloat32ArrayRoundTrip(benchmark::State& state)
{
    std::vector<float> vData(kCount);
    for (int i = 0; i < kCount; ++i)
        vData[i] = static_cast<float>(i);
    // The target is allocated once and reused, so the loop times the buffer's work and not this
    // vector's allocation.
    std::vector<float> vOut(kCount);
    for (auto _ : state)
    {
        vyr::cBinaryBuffer buffer;
        buffer.AddFloat32Array(vData.data(), kCount);
        // Back to the start, so the read returns the array just added.
        buffer.SetPos(0);
        bool bOk = buffer.GetFloat32Array(vOut.data(), kCount);
        benchmark::DoNotOptimize(bOk);
    }
    // A float counts once per round trip, though it is copied in and out again.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BinaryBufferFloat32ArrayRoundTrip)->Unit(benchmark::kMillisecond);

static void BM_VectorCopyRoundTrip(benchmark::State& state)
{
    std::vector<float> vData(kCount);
    for (int i = 0; i < kCount; ++i)
        vData[i] = static_cast<float>(i);
    for (auto _ : state)
    {
        // Two copies stand for the add and the get. Unlike the buffer's round trip, the second one
        // allocates its target each time.
        std::vector<float> vCopy(vData);
        std::vector<float> vOut(vCopy);
        benchmark::DoNotOptimize(vOut.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_VectorCopyRoundTrip)->Unit(benchmark::kMillisecond);
