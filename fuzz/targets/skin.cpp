// GUI skin files (".skin"): attributes, fonts and graphic elements, over the no-op device. The
// generated GUI folder is indexed, so the images and fonts a skin names can load.
#include "FuzzSupport.h"
#include "gui/Gui.h"
#include "gui/GuiSkin.h"
#include "resources/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t alSize)
{
    static vyr::cGui* const pGui = []
    {
        const vyrfuzz::cModules& modules = vyrfuzz::Modules();
        modules.mpResources->AddResourceDir(vyrfuzz::W(VYR_CONTENT_DIR "/gui"), false, "*.*");
        auto* pNew = new vyr::cGui();
        pNew->Init(modules.mpResources, modules.mpGraphics, nullptr, nullptr, nullptr);
        return pNew;
    }();
    const std::string sPath = vyrfuzz::WriteInput("input.skin", apData, alSize);
    // Made here rather than through the GUI, which keeps every skin it made by name.
    auto* pSkin = new vyr::cGuiSkin("input", pGui);
    if (pSkin->LoadFromFile(vyrfuzz::W(sPath)))
        pGui->Update(0.1f);
    delete pSkin;
    // Frees the elements the skin handed back.
    pGui->OnPostBufferSwap();
    return 0;
}
