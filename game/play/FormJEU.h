#pragma once
// The play window: a thin Qt window over PlayGame.
