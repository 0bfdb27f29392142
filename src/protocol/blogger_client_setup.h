#pragma once

#include "shell/blogger_client_setup.h"
