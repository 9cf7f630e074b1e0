#include "specialprops/Prop_Critter_Bug.h"

using namespace vyr;

cKazPropLoader_Critter_Bug::cKazPropLoader_Critter_Bug(const tString& asName)
    : cEntityLoader_Object(asName)
{
}

void cKazPropLoader_Critter_Bug::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                            cResourceVarsObject*)
{
}

void cKazPropLoader_Critter_Bug::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                           cResourceVarsObject*)
{
}
