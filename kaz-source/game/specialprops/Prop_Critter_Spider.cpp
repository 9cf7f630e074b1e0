#include "specialprops/Prop_Critter_Spider.h"

using namespace vyr;

cKazPropLoader_Critter_Spider::cKazPropLoader_Critter_Spider(const tString& asName)
    : cEntityLoader_Object(asName)
{
}

void cKazPropLoader_Critter_Spider::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                               cResourceVarsObject*)
{
}

void cKazPropLoader_Critter_Spider::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                              cResourceVarsObject*)
{
}
