#include "menus/direct_selection.h"
