#include "enemies/Enemy_WaterLurker.h"

using namespace vyr;

cKazEnemyLoader_WaterLurker::cKazEnemyLoader_WaterLurker(const tString& asName)
    : cEntityLoader_Object(asName)
{
}

void cKazEnemyLoader_WaterLurker::BeforeLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                             cResourceVarsObject*)
{
}

void cKazEnemyLoader_WaterLurker::AfterLoad(cXmlElement*, const cMatrixf&, cWorld*,
                                            cResourceVarsObject*)
{
}
