// The two process-wide default style handles, empty until the first graph fills them.
#include "style/DefaultStyles.h"

StyleHandle DefaultGraphStyle;
StyleHandle DefaultAxisStyle;
