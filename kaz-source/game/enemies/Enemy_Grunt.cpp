#include "enemies/Enemy_Grunt.h"

using namespace vyr;

cKazEnemyLoader_Grunt::cKazEnemyLoader_Grunt(const tString& asName) : cEntityLoader_Object(asName)
{
}

void cKazEnemyLoader_Grunt::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}

void cKazEnemyLoader_Grunt::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*, cResourceVarsObject*)
{
}
