#include "torus_session.h"
