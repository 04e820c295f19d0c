(* a
**) *) // line
/* block
*/ namespace {$mode} x