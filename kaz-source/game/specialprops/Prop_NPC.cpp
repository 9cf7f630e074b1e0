#include "specialprops/Prop_NPC.h"

using namespace vyr;

cKazPropLoader_NPC::cKazPropLoader_NPC(const tString& asName) : cEntityLoader_Object(asName) {}

void cKazPropLoader_NPC::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*) {}

void cKazPropLoader_NPC::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*) {}
