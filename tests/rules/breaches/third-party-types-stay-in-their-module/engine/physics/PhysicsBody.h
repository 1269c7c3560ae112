/* Names Chipmunk's body type so that pointers to it can be declared without the library's header. */
struct cpBody;
