#include "specialprops/Prop_Photocell.h"

using namespace vyr;

cKazPropLoader_Photocell::cKazPropLoader_Photocell(const tString& asName)
    : cEntityLoader_Object(asName)
{
}

void cKazPropLoader_Photocell::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                          cResourceVarsObject*)
{
}

void cKazPropLoader_Photocell::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                         cResourceVarsObject*)
{
}
