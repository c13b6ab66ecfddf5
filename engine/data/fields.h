#pragma once
// Every field kind the data layer understands, for the classes that list their fields.
#include "engine/data/asset_codec.h"
#include "engine/data/field_codec.h"
#include "engine/data/field_copier.h"
#include "engine/data/field_dumper.h"
#include "engine/data/field_flags.h"
#include "engine/data/field_name_lister.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/ref_codec.h"
#include "engine/data/struct_codec.h"
#include "engine/data/template_ref.h"
