namespace pascal module a;
NAMESPACE dbase module b1 {x} };
