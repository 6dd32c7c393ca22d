
A

B

C
end
