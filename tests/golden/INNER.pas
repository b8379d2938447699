unit inner;
interface
const level = 3; word = 'in';
type colour = (red, green);
var shared: integer;
implementation
