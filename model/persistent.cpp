/*
 * Default Assign, reached by refused sources, which always throws AssignError.
 */
#include "model/persistent.h"

#include "model/model_error.h"

void TPersistent::Assign(const TPersistent &Source)
{
    throw AssignError(ClassName(), Source.ClassName());
}
