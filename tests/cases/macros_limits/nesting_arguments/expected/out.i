a  b
c z d
