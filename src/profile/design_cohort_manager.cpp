#include "profile/design_cohort_manager.hpp"

// The component holds references only; this unit keeps its header compiled on its own.
