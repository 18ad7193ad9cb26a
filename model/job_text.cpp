/*
 * Joins two recipe texts lazily, each made again whenever the result is shown.
 */
#include "model/job_text.h"

#include "model/text_utils.h"

TJobText JoinSentences(TJobText first, TJobText second)
{
    return TJobText([a = std::move(first), b = std::move(second)] { return JoinSentences(a(), b()); });
}
