#include "props/Prop_MultiSlider.h"

using namespace vyr;

cKazPropLoader_MultiSlider::cKazPropLoader_MultiSlider(const tString& asName)
    : cEntityLoader_Object(asName)
{
}

void cKazPropLoader_MultiSlider::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                            cResourceVarsObject*)
{
}

void cKazPropLoader_MultiSlider::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                           cResourceVarsObject*)
{
}
