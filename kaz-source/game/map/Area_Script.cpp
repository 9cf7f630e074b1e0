#include "map/Area_Script.h"

using namespace vyr;

cKazAreaLoader_Script::cKazAreaLoader_Script(const tString& asName) : iAreaLoader(asName) {}

void cKazAreaLoader_Script::Load(const tString&, int, bool, const cVector3f&, const cMatrixf&,
                                 cWorld*)
{
}
