#include "map/Rope.h"

using namespace vyr;

cKazAreaRopeLoader::cKazAreaRopeLoader(const tString& asName) : iAreaLoader(asName) {}

void cKazAreaRopeLoader::Load(const tString&, int, bool, const cVector3f&, const cMatrixf&, cWorld*)
{
}
