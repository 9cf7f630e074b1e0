#include "inventory/Journal.h"

cKazJournal::cKazJournal() : iKazUpdateable("KazJournal") {}

cKazJournal::~cKazJournal() {}
