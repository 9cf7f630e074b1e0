#pragma once
// An invisible container whose size follows the extent of its children.
#include "gui/Widget.h"

namespace vyr
{
    class cWidgetDummy : public iWidget
    {
    public:
        cWidgetDummy(cGuiSet* apSet, cGuiSkin* apSkin);

    protected:
        void OnChildUpdate(iWidget* apChild) override;
    };
} // namespace vyr
