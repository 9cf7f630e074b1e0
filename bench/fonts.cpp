// Fonts: loading DejaVu Sans at 16 pixels for the codes 32 to 255 (224 glyphs rendered through
// SDL_ttf and packed into the atlas; atlas uploads are lazy and not part of a load), and
// word-wrapping a text of 2000 characters into rows of 500 pixels. Runs without a display.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "graphics/FontData.h"
#include "gui/Gui.h"
#include "impl/SDLFontData.h"
#include "resources/ImageManager.h"
#include "support/BenchFolder.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    bool InitTtf()
    {
        static bool bReady = false;
        if (!bReady)
        {
            vyrbench::LogToBenchFolder();
            bReady = SDL_Init(0) == 0 && TTF_Init() == 0;
        }
        return bReady;
    }

    struct FontContext
    {
        cGui mGui;
        // No device: frames get no textures, which only matter when glyphs are drawn.
        cImageManager mImages{nullptr, nullptr, nullptr, nullptr, nullptr};

        std::unique_ptr<cSDLFontData> Load()
        {
            auto pFont = std::make_unique<cSDLFontData>("dejavusans.ttf", nullptr);
            pFont->SetImageManager(&mImages);
            pFont->SetGui(&mGui);
            if (!pFont->CreateFromFontFile(cString::To16Char(kFontPath), 16, 32, 255))
                return nullptr;
            return pFont;
        }
    };

    void BM_LoadTrueTypeFont224Glyphs(benchmark::State& aState)
    {
        if (!InitTtf())
        {
            aState.SkipWithError("SDL_ttf did not start");
            return;
        }
        FontContext context;
        for (auto _ : aState)
        {
            std::unique_ptr<cSDLFontData> pFont = context.Load();
            if (pFont == nullptr)
            {
                aState.SkipWithError("font did not load");
                return;
            }
            benchmark::DoNotOptimize(pFont->GetGlyphCount());
            // Deleting releases the glyph images, so every load starts with an empty atlas.
            pFont.reset();
        }
    }
    BENCHMARK(BM_LoadTrueTypeFont224Glyphs)->Unit(benchmark::kMillisecond);

    std::wstring MakeText(size_t alLength)
    {
        static const wchar_t* const vWords[] = {L"the",     L"lantern", L"flickered", L"in",
                                                L"a",       L"cold",    L"draught",   L"below",
                                                L"stairs,", L"and",     L"somewhere", L"water"};
        std::wstring sText;
        for (size_t i = 0; sText.size() < alLength; ++i)
        {
            if (!sText.empty())
                sText += (i % 37 == 0) ? L'\n' : L' ';
            sText += vWords[(i * 7) % 12];
        }
        sText.resize(alLength);
        return sText;
    }

    void BM_WordWrap2000Characters(benchmark::State& aState)
    {
        if (!InitTtf())
        {
            aState.SkipWithError("SDL_ttf did not start");
            return;
        }
        FontContext context;
        std::unique_ptr<cSDLFontData> pFont = context.Load();
        if (pFont == nullptr)
        {
            aState.SkipWithError("font did not load");
            return;
        }

        const std::wstring sText = MakeText(2000);
        tWStringVec vRows;
        for (auto _ : aState)
        {
            vRows.clear();
            pFont->GetWordWrapRows(500, 16, cVector2f(16, 16), sText, &vRows);
            benchmark::DoNotOptimize(vRows.data());
        }
        aState.counters["rows"] = static_cast<double>(vRows.size());
        aState.SetItemsProcessed(aState.iterations() * static_cast<int64_t>(sText.size()));
    }
    BENCHMARK(BM_WordWrap2000Characters)->Unit(benchmark::kMicrosecond);
} // namespace
