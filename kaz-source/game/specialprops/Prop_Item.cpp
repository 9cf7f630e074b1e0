#include "specialprops/Prop_Item.h"

using namespace vyr;

cKazPropLoader_Item::cKazPropLoader_Item(const tString& asName) : cEntityLoader_Object(asName) {}

void cKazPropLoader_Item::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

void cKazPropLoader_Item::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*) {}
