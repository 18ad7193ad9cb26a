#pragma once

// Small operations on the capability record and the catalogue that the pages,
// the codec and the shaping of parameter sets share: demo models and model
// aliases, splice limits, open and free windows, the source list with its
// names and masks, and the default output rectangles.

#include "model/types.h"

#include <pugixml.hpp>

#include <vector>

struct TSession;
struct tag_KSMRange;

class TKSM_para;

// Rebuilds the session's DemoModels from the catalogue; changes nothing else.
void LoadDemoModels(TSession &session, pugi::xml_node classList);

// a = b after mapping the aliases of a (22866 -> 25682, 23378 -> 25938).
bool SameModelType(Word a, Word b);

// Splice limits: the Splic_ fields of the record in force.
bool LoadSpliceRange(tag_KSMRange &r, Word modelType, Word spliceType);
// axis 1: size is an LED width; 2: an LED height.
bool ApplySpliceLimits(tag_KSMRange &r, Word modelType, Word spliceType, Word size, Word axis);
void ResetSpliceAreaLimits(tag_KSMRange &r);
// The splice limits of the current mode taken from the model's base limits,
// as they stand until a splice mode is applied.
void CopySpliceLimitsFromBase(tag_KSMRange &r);

// Windows, on the record given (the record in force, a job's copy of it, or
// any model's, so that rules can be tried on any model).
bool IsWindowEnabled(const tag_KSMRange &range, Word Win_Type);
bool CountEnabledWindows(const tag_KSMRange &range, const TKSM_para &para, Word &count);
bool FindDisabledWindow(const tag_KSMRange &range, const TKSM_para &para, Word &index);

// Sources.
bool BuildSourceList(const tag_KSMRange &range, TWordArray &image, TStringArray &names, Word &count, Word &edidMask);
void ShortenSourceNames(TStringArray &names);
bool SourceByMaskIndex(const tag_KSMRange &range, Word n, Word mask, Word &sourceId,
                       Word &position);
bool SourceIndexInMask(const tag_KSMRange &range, Word sourceId, Word mask, Word &rank,
                       Word &position);

// Output rectangles for a new LED size.
void DefaultOutputRects(const tag_KSMRange &range, TKSM_para &para);
