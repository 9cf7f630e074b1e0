#include "map/Area_Sign.h"

using namespace vyr;

cKazAreaLoader_Sign::cKazAreaLoader_Sign(const tString& asName) : iAreaLoader(asName) {}

void cKazAreaLoader_Sign::Load(const tString&, int, bool, const cVector3f&, const cMatrixf&,
                               cWorld*)
{
}
