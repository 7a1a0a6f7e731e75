#include "FormJEU.h"
