// CompactStorage: on unless a test turns it off.
#include "elements/CompactStorage.h"

bool CompactStorage::s_enabled = true;
