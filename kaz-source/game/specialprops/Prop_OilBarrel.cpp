#include "specialprops/Prop_OilBarrel.h"

using namespace vyr;

cKazPropLoader_OilBarrel::cKazPropLoader_OilBarrel(const tString& asName)
    : cEntityLoader_Object(asName)
{
}

void cKazPropLoader_OilBarrel::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                          cResourceVarsObject*)
{
}

void cKazPropLoader_OilBarrel::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                         cResourceVarsObject*)
{
}
