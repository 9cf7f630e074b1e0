#pragma once
// What the lower folders ask of the debug handler (control/DebugHandler.h implements it): its
// on-screen messages, its drawing in the renderer's solid pass and two of its switches.
#include "system/SystemTypes.h"

namespace vyr
{
    class cRendererCallbackFunctions;
}

class iKazDebugView
{
public:
    virtual ~iKazDebugView() = default;

    virtual void AddMessage(const vyr::tWString& asText, bool abCheckForDuplicates) = 0;
    virtual void RenderSolid(vyr::cRendererCallbackFunctions* apFunctions) = 0;
    virtual bool GetShowEntityInfo() const = 0;
    virtual bool GetDisableFlashBacks() const = 0;
};
