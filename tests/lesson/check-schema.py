#!/usr/bin/python3
"""The lesson format's JSON Schema agrees with the reader: the example lesson
is valid, and files the reader refuses for their content are not."""
import copy
import json
import sys

import jsonschema

schema = json.load(open(sys.argv[1], encoding="utf-8"))
example = json.load(open(sys.argv[2], encoding="utf-8"))
validator = jsonschema.Draft202012Validator(schema)
jsonschema.Draft202012Validator.check_schema(schema)
errors = list(validator.iter_errors(example))
if errors:
    sys.exit("the example lesson is not valid: " + "; ".join(e.message for e in errors))


def broken(change):
    lesson = copy.deepcopy(example)
    change(lesson)
    return lesson


refused = {
    "another format": broken(lambda l: l.update(formato="ggb")),
    "version as text": broken(lambda l: l.update(versione="1")),
    "no plots": broken(lambda l: l.pop("disegni")),
    "figure unknown": broken(lambda l: l["disegni"][2].update(figura="Cerchio")),
    "q as text": broken(lambda l: l["disegni"][2].update(q="12,5")),
    "beta missing": broken(lambda l: l["disegni"][2].pop("beta")),
    "colour past the palette": broken(lambda l: l["disegni"][2].update(colore=16)),
    "colour not whole": broken(lambda l: l["disegni"][2].update(colore=2.5)),
    "legend not a boolean": broken(lambda l: l["opzioni"].update(legenda="sì")),
}
for name, lesson in refused.items():
    if validator.is_valid(lesson):
        sys.exit(f"the schema takes a lesson the program refuses: {name}")
# Unknown keys are passed over, as the reader passes them over.
extra = broken(lambda l: (l.update(autore="M. Rossi"), l["disegni"][0].update(spessore=2)))
if not validator.is_valid(extra):
    sys.exit("the schema refuses unknown keys, which the program passes over")
print("schema and example agree with the reader")
