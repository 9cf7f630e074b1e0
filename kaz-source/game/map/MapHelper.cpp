#include "map/MapHelper.h"

cKazMapHelper::cKazMapHelper() : iKazUpdateable("KazMapHelper") {}

cKazMapHelper::~cKazMapHelper() {}
